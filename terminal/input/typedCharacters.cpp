/*
 * Reads one character from the front of the terminal's bytes and turns characters into keys.
 * Reading yields a code page 437 code and the number of bytes used, or tells that the bytes end
 * too early or are invalid. The key functions build on each other: a Unicode character below 128
 * goes through the control byte table, and others go through the code page.
 */
#include "terminal/input/typedCharacters.h"

#include "codepage/cp437.h"
#include "terminal/input/keySequences.h"

#include <algorithm>
#include <array>

namespace terminal {
namespace {

// The lead bytes of the UTF-8 forms longer than a byte: their marker bits, the length of
// the form and the smallest character that needs that length (a smaller one is overlong).
struct LeadForm {
    unsigned char mask;
    unsigned char marker;
    std::size_t length;
    char32_t smallest;
};

constexpr std::array leadForms{
    LeadForm{0xe0, 0xc0, 2, 0x80},
    LeadForm{0xf0, 0xe0, 3, 0x800},
    LeadForm{0xf8, 0xf0, 4, 0x10000},
};

bool isContinuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

CharacterRead readUtf8(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    // Bytes 0x80 to 0xbf and from 0xf8 up match no form, so they cannot start a character.
    const auto* form = std::find_if(leadForms.begin(), leadForms.end(), [lead](const LeadForm& f) {
        return (lead & f.mask) == f.marker;
    });
    // The length is 1 even when later bytes were looked at, so the byte that broke the form can be
    // read anew.
    const CharacterRead invalid{CharacterRead::Status::invalid, 1, std::nullopt};
    if (form == leadForms.end()) {
        return invalid;
    }
    // The lead's low bits come first, then six from each following byte: E2 82 AC gives 2, then
    // 0x82, then 0x20AC.
    char32_t character = lead & static_cast<unsigned char>(~form->mask);
    for (std::size_t at = 1; at < form->length; ++at) {
        // Reached only if all bytes so far fit, so a wrong byte is reported at once instead of
        // waiting for more.
        if (at == bytes.size()) {
            return {CharacterRead::Status::incomplete, bytes.size(), std::nullopt};
        }
        const auto next = static_cast<unsigned char>(bytes[at]);
        if (!isContinuation(next)) {
            return invalid;
        }
        character = (character << 6) | (next & 0x3f);
    }
    // Overlong forms, surrogates and values past the last character are not UTF-8.
    if (character < form->smallest || (character >= 0xd800 && character <= 0xdfff) ||
        character > 0x10ffff) {
        return invalid;
    }
    // A valid character that the code page lacks is still complete, with its full length but no
    // code.
    return {CharacterRead::Status::complete, form->length, codepage::cp437Code(character)};
}

} // namespace

CharacterRead readCharacter(std::string_view bytes, bool utf8) {
    // The caller must pass at least one byte.
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first < 0x80 || !utf8) {
        return {CharacterRead::Status::complete, 1, first};
    }
    return readUtf8(bytes);
}

TerminalKey asciiKey(unsigned char byte) {
    for (const keySequences::ControlByte& control : keySequences::controlBytes) {
        if (control.byte == byte) {
            return namedKey(control.name);
        }
    }
    // Other control bytes stay characters with their own code and no ctrl modifier: byte 1 is
    // character 1.
    return characterKey(byte);
}

std::optional<TerminalKey> codePageKey(std::uint8_t code) {
    if (code < 32 || code == 127) {
        return std::nullopt;
    }
    return characterKey(code);
}

std::optional<TerminalKey> unicodeKey(char32_t character) {
    // ASCII must be handled first: codePageKey would refuse 13, which here becomes Enter.
    if (character < 0x80) {
        return asciiKey(static_cast<unsigned char>(character));
    }
    if (const std::optional<std::uint8_t> code = codepage::cp437Code(character)) {
        return codePageKey(*code);
    }
    return std::nullopt;
}

} // namespace terminal

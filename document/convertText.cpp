#include "document/convertText.h"

#include "codepage/cp437.h"
#include "document/documentTable.h"
#include "document/quoteMark.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace document {

namespace {

constexpr std::size_t tabStop = 8;

std::string hex(char32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
    return text;
}

std::string codePoint(char32_t character) {
    return "U+" + hex(character, 4);
}

// One character read from the text: its code point, or nothing when the bytes at the
// start are not UTF-8.
struct Decoded {
    std::optional<char32_t> character;
    std::size_t length;
};

// The lead byte of each multi-byte form: its marker bits, the length of the sequence and
// the smallest code point that needs that length; anything smaller is an overlong form.
struct LeadForm {
    unsigned char mask;
    unsigned char marker;
    std::size_t length;
    char32_t smallest;
};

constexpr std::array<LeadForm, 3> leadForms{{
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
}};

Decoded decodeUtf8(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    const auto form = std::find_if(leadForms.begin(), leadForms.end(), [lead](const LeadForm& f) {
        return (lead & f.mask) == f.marker;
    });
    if (form == leadForms.end()) {
        return {std::nullopt, 1};
    }
    const std::size_t length = form->length;
    char32_t value = lead & static_cast<unsigned char>(~form->mask);
    if (bytes.size() < length) {
        return {std::nullopt, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) {
            return {std::nullopt, 1};
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not UTF-8.
    if (value < form->smallest || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
        return {std::nullopt, 1};
    }
    return {value, length};
}

bool isControl(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

constexpr auto quoteMarkCode = static_cast<std::uint8_t>(quoteMark);

// Typographic punctuation, which most texts written today hold and code page 437 lacks, is
// stored as the ASCII mark that it stands for.
struct AsciiForm {
    char32_t character;
    char32_t ascii;
};

constexpr std::array<AsciiForm, 6> asciiForms{{
    {U'\u201C', U'"'},  // left double quotation mark
    {U'\u201D', U'"'},  // right double quotation mark
    {U'\u2018', U'\''}, // left single quotation mark
    {U'\u2019', U'\''}, // right single quotation mark, the apostrophe
    {U'\u2013', U'-'},  // en dash
    {U'\u2014', U'-'},  // em dash
}};

char32_t asciiForm(char32_t character) {
    const auto form =
        std::find_if(asciiForms.begin(), asciiForms.end(),
                     [character](const AsciiForm& f) { return f.character == character; });
    return form == asciiForms.end() ? character : form->ascii;
}

// Converts one line (without its line break) or names the first problem in it.
std::optional<TextProblem> convertLine(std::string_view bytes, std::size_t lineNumber,
                                       std::string& stored) {
    while (!bytes.empty()) {
        const std::size_t column = stored.size() + 1;
        const Decoded decoded = decodeUtf8(bytes);
        if (!decoded.character) {
            return TextProblem{lineNumber, column,
                               "invalid UTF-8: byte 0x" +
                                   hex(static_cast<unsigned char>(bytes[0]), 2) +
                                   " does not begin a valid sequence"};
        }
        const char32_t character = asciiForm(*decoded.character);
        bytes.remove_prefix(decoded.length);
        if (character == U'\t') {
            stored.append(tabStop - stored.size() % tabStop, ' ');
            continue;
        }
        if (isControl(character)) {
            return TextProblem{lineNumber, column,
                               "control character " + codePoint(character) + " is not allowed"};
        }
        if (character == U'"') {
            stored += quoteMark;
            continue;
        }
        const std::optional<std::uint8_t> code = codepage::cp437Code(character);
        if (!code) {
            return TextProblem{lineNumber, column,
                               "character " + codePoint(character) + " is not in code page 437"};
        }
        if (*code == quoteMarkCode) {
            return TextProblem{lineNumber, column,
                               "character " + codePoint(character) +
                                   " cannot be stored: its code 0x81 stands for the double "
                                   "quote"};
        }
        stored += static_cast<char>(*code);
    }
    stored.erase(stored.find_last_not_of(' ') + 1);
    if (stored.size() > maxLineLength) {
        return TextProblem{lineNumber, maxLineLength + 1,
                           "line is " + std::to_string(stored.size()) +
                               " characters long; at most " + std::to_string(maxLineLength) +
                               " fit"};
    }
    return std::nullopt;
}

} // namespace

ConvertedText convertText(std::string_view text) {
    ConvertedText converted;
    if (text.empty()) {
        converted.problem = TextProblem{1, 1, "the text is empty"};
        return converted;
    }
    while (!text.empty()) {
        const std::size_t lineNumber = converted.lines.size() + 1;
        if (lineNumber > maxLineCount) {
            converted.problem = TextProblem{
                lineNumber, 1, "the text has more than " + std::to_string(maxLineCount) + " lines"};
            break;
        }
        const std::size_t lineEnd = text.find('\n');
        std::string_view line = text.substr(0, lineEnd);
        text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
        // A line break written as CR LF is still one line break.
        if (lineEnd != std::string_view::npos && line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        std::string stored;
        converted.problem = convertLine(line, lineNumber, stored);
        if (converted.problem) {
            break;
        }
        converted.lines.push_back(std::move(stored));
    }
    if (converted.problem) {
        converted.lines.clear();
    }
    return converted;
}

} // namespace document

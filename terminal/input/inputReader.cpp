#include "terminal/input/inputReader.h"

#include "terminal/input/controlBytes.h"
#include "terminal/input/typedCharacters.h"

#include <utility>

namespace terminal {
namespace {

InputItem incomplete(std::size_t length) {
    return {InputItem::Status::incomplete, length, {}};
}

InputItem complete(std::size_t length, SequenceMeaning meaning = {}) {
    return {InputItem::Status::complete, length, meaning};
}

// Alt and the key of a byte below 128, as a terminal sends it: Escape, then the byte.
SequenceMeaning altKey(unsigned char byte) {
    TerminalKey key = asciiKey(byte);
    key.modifiers |= modifier::alt;
    return key;
}

// An Escape before a key is Alt held with it. Before a paste or a mouse report it is the
// Escape key of its own; before anything else it goes with what it came before.
InputItem withAlt(InputItem after) {
    if (after.status != InputItem::Status::complete || after.skipAfter != Skip::none) {
        ++after.length;
        return after;
    }
    if (TerminalKey* key = std::get_if<TerminalKey>(&after.meaning)) {
        key->modifiers |= modifier::alt;
    } else if (!std::holds_alternative<std::monostate>(after.meaning)) {
        return complete(1, namedKey(KeyName::escape));
    }
    ++after.length;
    return after;
}

} // namespace

InputReader::InputReader(TerminfoKeys terminfoKeys, bool sendsUtf8)
    : keys(std::move(terminfoKeys)), utf8(sendsUtf8) {}

InputItem InputReader::read(std::string_view bytes) const {
    const auto first = static_cast<unsigned char>(bytes[0]);
    InputItem item;
    if (first == escape) {
        item = readEscape(bytes);
    } else if (!utf8 && first == eightBitCsi) {
        item = readSequence(bytes, 1, Introducer::csi);
    } else if (!utf8 && first == eightBitSs3) {
        item = readSequence(bytes, 1, Introducer::ss3);
    } else {
        item = readCharacter(bytes);
    }
    const bool keyOrNothing = std::holds_alternative<TerminalKey>(item.meaning) ||
                              std::holds_alternative<std::monostate>(item.meaning);
    if (item.status == InputItem::Status::complete && item.skipAfter == Skip::none &&
        item.length > 1 && keyOrNothing) {
        if (const std::optional<TerminalKey> key = keys.find(bytes.substr(0, item.length))) {
            item.meaning = *key;
        }
    }
    return item;
}

InputItem InputReader::readEscape(std::string_view bytes) const {
    if (bytes.size() == 1) {
        return incomplete(1);
    }
    const auto second = static_cast<unsigned char>(bytes[1]);
    switch (second) {
    case '[':
        return readSequence(bytes, 2, Introducer::csi);
    case 'O':
        return readSequence(bytes, 2, Introducer::ss3);
    case 'P': // DCS
    case ']': // OSC
    case '_': // APC
        return readString(bytes);
    case escape:
        // Escape twice, unless the second begins a sequence: then Alt and that sequence's key.
        if (bytes.size() == 2) {
            return incomplete(2);
        }
        if (!startsSequence(bytes.substr(2))) {
            return complete(2, altKey(escape));
        }
        return withAlt(read(bytes.substr(1)));
    default:
        return withAlt(read(bytes.substr(1)));
    }
}

bool InputReader::startsSequence(std::string_view bytes) const {
    const auto first = static_cast<unsigned char>(bytes[0]);
    return first == '[' || first == 'O' ||
           (!utf8 && (first == eightBitCsi || first == eightBitSs3));
}

InputItem InputReader::readSequence(std::string_view bytes, std::size_t introducerLength,
                                    Introducer introducer) const {
    const SequenceScan scan = scanControlSequence(bytes, introducerLength, introducer, !utf8);
    switch (scan.status) {
    case SequenceScan::Status::incomplete:
        return incomplete(scan.length);
    case SequenceScan::Status::tooLong:
        return {InputItem::Status::complete, scan.length, {}, Skip::sequence};
    case SequenceScan::Status::complete:
        break;
    }
    // An Escape right after ESC [ or ESC O: the two were Alt and a character.
    if (introducerLength == 2 && scan.length == 2) {
        return complete(2, altKey(static_cast<unsigned char>(bytes[1])));
    }
    return complete(scan.length, meaningOf(scan.sequence));
}

// A control string (ESC P, ESC ] or ESC _) runs to BEL or to ST (ESC \); another Escape cuts
// it short. No key is sent so; such strings are replies to questions that some other
// program asked, and their text must not be read as keys.
InputItem InputReader::readString(std::string_view bytes) const {
    for (std::size_t at = 2; at < bytes.size(); ++at) {
        if (at >= longestSequence) {
            return {InputItem::Status::complete, at, {}, Skip::string};
        }
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte == bell) {
            return complete(at + 1);
        }
        if (byte == escape) {
            if (at + 1 == bytes.size()) {
                return incomplete(bytes.size());
            }
            if (bytes[at + 1] == '\\') {
                return complete(at + 2);
            }
            return at == 2 ? complete(2, altKey(static_cast<unsigned char>(bytes[1])))
                           : complete(at);
        }
    }
    return incomplete(bytes.size());
}

InputItem InputReader::readCharacter(std::string_view bytes) const {
    const CharacterRead character = terminal::readCharacter(bytes, utf8);
    switch (character.status) {
    case CharacterRead::Status::incomplete:
        return incomplete(character.length);
    case CharacterRead::Status::invalid:
        return complete(1);
    case CharacterRead::Status::complete:
        break;
    }
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first < 0x80) {
        return complete(1, asciiKey(first));
    }
    const std::optional<TerminalKey> key =
        character.code ? codePageKey(*character.code) : std::nullopt;
    return key ? complete(character.length, *key) : complete(character.length);
}

SequenceMeaning InputReader::forced(std::string_view bytes) const {
    if (const std::optional<TerminalKey> key = keys.find(bytes)) {
        return *key;
    }
    if (bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) == escape) {
        return namedKey(KeyName::escape);
    }
    const auto second = bytes.size() == 2 ? static_cast<unsigned char>(bytes[1]) : 0x80;
    if (static_cast<unsigned char>(bytes[0]) == escape && second < 0x80) {
        return altKey(second);
    }
    return {};
}

} // namespace terminal

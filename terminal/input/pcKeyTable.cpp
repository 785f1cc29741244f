/*
 * Turns a terminal key into the bytes a PC keyboard gives for it. Character and function keys are
 * first worked out as a PcKey and then spelled out by keyString, while the other named keys take
 * their string straight from a table row. A key that no rule or row covers ends as an empty
 * string.
 */
#include "terminal/input/pcKeyTable.h"

namespace terminal::pcKeyTable {
namespace {

KeyString keyString(PcKey key) {
    if (key.extended) {
        return {'\0', static_cast<char>(key.code)};
    }
    // Code 0 without the extended flag is noPcKey, so an unmodified character 0 also comes out
    // empty.
    if (key.code == 0) {
        return {};
    }
    return KeyString(1, static_cast<char>(key.code));
}

PcKey altLetterKey(std::uint8_t code) {
    // Capitals share the scan code of their small letter: 'S' becomes 's', at position 1 of the
    // row that starts at 30, which gives 31.
    const int letter = code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code;
    for (const LetterRow& row : altLetterRows) {
        const std::size_t position = row.letters.find(static_cast<char>(letter));
        if (position != std::string_view::npos) {
            return scanCode(static_cast<unsigned char>(row.firstScanCode + position));
        }
    }
    return noPcKey;
}

PcKey characterPcKey(TerminalKey key) {
    switch (key.modifiers) {
    case 0:
        return ordinary(key.code);
    case ctrl:
        if (key.code >= 'a' && key.code <= 'z') {
            return ordinary(static_cast<unsigned char>(key.code - 'a' + 1));
        }
        return noPcKey;
    case alt:
        return altLetterKey(key.code);
    default:
        return noPcKey;
    }
}

PcKey functionPcKey(TerminalKey key) {
    for (const FunctionKeyBand& band : functionKeyBands) {
        if (band.modifiers == key.modifiers && key.code >= band.first && key.code <= band.last) {
            // F12 gives 133 + 12 - 11 = 134.
            return scanCode(static_cast<unsigned char>(band.firstScanCode + key.code - band.first));
        }
    }
    return noPcKey;
}

const NamedKey* namedRow(KeyName name, std::uint8_t modifiers) {
    for (const NamedKey& row : namedKeys) {
        if (row.name == name && row.modifiers == modifiers) {
            return &row;
        }
    }
    return nullptr;
}

KeyString namedPcKey(TerminalKey key) {
    const NamedKey* row = namedRow(key.name, key.modifiers);
    // The exact row is tried first, so Shift+Tab keeps its own. Ctrl+Shift+Left has none and falls
    // back to Ctrl+Left.
    if (row == nullptr && (key.modifiers & shift) != 0) {
        row = namedRow(key.name, static_cast<std::uint8_t>(key.modifiers & ~shift));
    }
    return row != nullptr ? KeyString(row->pcKey) : KeyString{};
}

} // namespace

KeyString pcKeyString(TerminalKey key) {
    switch (key.name) {
    case KeyName::character:
        return keyString(characterPcKey(key));
    case KeyName::function:
        return keyString(functionPcKey(key));
    default:
        return namedPcKey(key);
    }
}

} // namespace terminal::pcKeyTable

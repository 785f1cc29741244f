#include "terminal/input/sequenceMeaning.h"

#include "terminal/input/keySequences.h"
#include "terminal/input/typedCharacters.h"

#include <algorithm>
#include <optional>

namespace terminal {
namespace {

using namespace keySequences;

constexpr int pasteStartNumber = 200;
// xterm's modifyOtherKeys form, ESC [ 27 ; m ; code ~, for a character with modifiers.
constexpr int modifiedCharacterNumber = 27;
// One more than the largest count of eight modifier bits.
constexpr int largestModifierParameter = 256;
// Where an SGR mouse report puts the modifiers among the button's bits.
constexpr int mouseShift = 4;
constexpr int mouseAlt = 8;
constexpr int mouseCtrl = 16;
constexpr int largestMouseButton = 255;
// The X10 form adds this to its button code, column and row, so that each is a printable
// byte; its button code 3 is the release of whichever button was down.
constexpr int x10Offset = 32;
constexpr int x10Release = 3;
constexpr std::size_t x10ReportBytes = 3;

// The modifiers that a parameter counts, plus one; empty or 1 for none.
std::optional<std::uint8_t> modifiersOf(int parameter) {
    if (parameter == emptyParameter) {
        return 0;
    }
    if (parameter < 1 || parameter > largestModifierParameter) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(parameter - 1);
}

SequenceMeaning withModifiers(std::optional<TerminalKey> key,
                              std::optional<std::uint8_t> modifiers = 0) {
    if (!key || !modifiers) {
        return {};
    }
    key->modifiers |= *modifiers;
    return *key;
}

std::optional<TerminalKey> keyOfRows(const auto& rows, char finalByte) {
    const auto row = std::find_if(rows.begin(), rows.end(), [finalByte](const FinalKey& r) {
        return r.finalByte == finalByte;
    });
    if (row == rows.end()) {
        return std::nullopt;
    }
    return row->key;
}

std::optional<TerminalKey> numberedKey(int number) {
    const auto row = std::find_if(numberedKeys.begin(), numberedKeys.end(),
                                  [number](const NumberedKey& r) { return r.number == number; });
    if (row == numberedKeys.end()) {
        return std::nullopt;
    }
    return row->key;
}

std::optional<TerminalKey> codeKey(int code) {
    if (code < 1 || code > 0x10ffff) {
        return std::nullopt;
    }
    return unicodeKey(static_cast<char32_t>(code));
}

// A report's button code without its modifier bits, and the modifiers that they hold.
MouseReport withMouseModifiers(MouseReport report) {
    const int code = report.button;
    report.modifiers = static_cast<std::uint8_t>(((code & mouseShift) != 0 ? modifier::shift : 0) |
                                                 ((code & mouseAlt) != 0 ? modifier::alt : 0) |
                                                 ((code & mouseCtrl) != 0 ? modifier::ctrl : 0));
    report.button = code & ~(mouseShift | mouseAlt | mouseCtrl);
    return report;
}

SequenceMeaning mouseReport(const ControlSequence& sequence) {
    const auto [button, column, row] = sequence.parameters;
    if ((sequence.finalByte != 'M' && sequence.finalByte != 'm') || sequence.parameterCount != 3 ||
        button < 0 || button > largestMouseButton || column < 1 || row < 1) {
        return {};
    }
    return withMouseModifiers(MouseReport{button, column, row, sequence.finalByte == 'M', 0});
}

// ESC [ M and three bytes, the form of a terminal that knows no SGR reports: the button code,
// the column and the row, each as a byte 32 higher. Bytes too low for that are no report.
SequenceMeaning x10MouseReport(std::string_view bytes) {
    const auto valueOf = [bytes](std::size_t at) {
        return static_cast<unsigned char>(bytes[at]) - x10Offset;
    };
    const int code = valueOf(0);
    const int column = valueOf(1);
    const int row = valueOf(2);
    if (code < 0 || column < 1 || row < 1) {
        return {};
    }
    MouseReport report = withMouseModifiers(MouseReport{code, column, row, true, 0});
    report.pressed = report.button != x10Release;
    return report;
}

// ESC [ n ~ and ESC [ n ; m ~, with the paste marker and xterm's modified characters among
// them.
SequenceMeaning tildeSequence(const ControlSequence& sequence) {
    const auto [number, second, third] = sequence.parameters;
    if (sequence.parameterCount == 1 && number == pasteStartNumber) {
        return PasteStart{};
    }
    if (sequence.parameterCount == 3 && number == modifiedCharacterNumber) {
        return withModifiers(codeKey(third), modifiersOf(second));
    }
    if (sequence.parameterCount > 2) {
        return {};
    }
    return withModifiers(numberedKey(number), modifiersOf(second));
}

SequenceMeaning csiSequence(const ControlSequence& sequence) {
    const int first = sequence.parameters[0];
    const int second = sequence.parameters[1];
    const char finalByte = sequence.finalByte;
    if (finalByte == '[') {
        return sequence.trailer.empty()
                   ? SequenceMeaning{}
                   : withModifiers(keyOfRows(linuxFunctionKeys, sequence.trailer[0]));
    }
    if (finalByte == '~') {
        return tildeSequence(sequence);
    }
    const auto rxvtFinal =
        std::find_if(modifierFinals.begin(), modifierFinals.end(),
                     [finalByte](const ModifierFinal& r) { return r.finalByte == finalByte; });
    if (rxvtFinal != modifierFinals.end()) {
        return sequence.parameterCount == 1
                   ? withModifiers(numberedKey(first), rxvtFinal->modifiers)
                   : SequenceMeaning{};
    }
    // A character by its code, as ESC [ 97 ; 5 u for Ctrl+A.
    if (finalByte == 'u') {
        return sequence.parameterCount <= 2 ? withModifiers(codeKey(first), modifiersOf(second))
                                            : SequenceMeaning{};
    }
    if (finalByte == 'M' && sequence.trailer.size() == x10ReportBytes) {
        return x10MouseReport(sequence.trailer);
    }
    if (!sequence.trailer.empty() || sequence.parameterCount > 2 ||
        (first != emptyParameter && first != 1)) {
        return {};
    }
    return withModifiers(keyOfRows(csiFinalKeys, finalByte), modifiersOf(second));
}

} // namespace

SequenceMeaning meaningOf(const ControlSequence& sequence) {
    if (sequence.malformed || sequence.intermediates) {
        return {};
    }
    if (sequence.introducer == Introducer::ss3) {
        return sequence.marker == 0 && sequence.parameterCount == 0
                   ? withModifiers(keyOfRows(ss3FinalKeys, sequence.finalByte))
                   : SequenceMeaning{};
    }
    if (sequence.marker == '<') {
        return mouseReport(sequence);
    }
    return sequence.marker == 0 ? csiSequence(sequence) : SequenceMeaning{};
}

} // namespace terminal

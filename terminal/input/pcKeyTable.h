#pragma once

#include "console/keyString.h"
#include "console/pcKeys.h"
#include "terminal/input/terminalKey.h"

#include <array>
#include <cstdint>
#include <string_view>

// The one place where terminal keys get their PC form.
namespace terminal::pcKeyTable {

// What a PC keyboard reports for a key: one character, or NUL followed by a scan code.
struct PcKey {
    bool extended;
    unsigned char code;
};

constexpr PcKey ordinary(unsigned char character) {
    return {false, character};
}

constexpr PcKey scanCode(unsigned char code) {
    return {true, code};
}

// A key that the PC keyboard does not have: the terminal's sequence is read and dropped.
inline constexpr PcKey noPcKey{false, 0};

using modifier::alt;
using modifier::ctrl;
using modifier::shift;

struct NamedKey {
    KeyName name;
    std::uint8_t modifiers;
    std::string_view pcKey;
};

// On the PC, Shift changes none of these keys but Tab: a shifted key that has no row of its
// own takes the row without Shift.
inline constexpr std::array namedKeys{
    NamedKey{KeyName::enter, 0, pcKeys::enter},
    NamedKey{KeyName::escape, 0, pcKeys::escape},
    NamedKey{KeyName::escape, alt, pcKeys::escape}, // Escape pressed twice within the wait
    NamedKey{KeyName::backspace, 0, pcKeys::backspace},
    NamedKey{KeyName::tab, 0, pcKeys::tab},
    NamedKey{KeyName::tab, shift, pcKeys::shiftTab},
    NamedKey{KeyName::home, 0, pcKeys::home},
    NamedKey{KeyName::up, 0, pcKeys::up},
    NamedKey{KeyName::pageUp, 0, pcKeys::pageUp},
    NamedKey{KeyName::left, 0, pcKeys::left},
    NamedKey{KeyName::right, 0, pcKeys::right},
    NamedKey{KeyName::end, 0, pcKeys::end},
    NamedKey{KeyName::down, 0, pcKeys::down},
    NamedKey{KeyName::pageDown, 0, pcKeys::pageDown},
    NamedKey{KeyName::insert, 0, pcKeys::insert},
    NamedKey{KeyName::deleteKey, 0, pcKeys::deleteKey},
    NamedKey{KeyName::left, ctrl, pcKeys::ctrlLeft},
    NamedKey{KeyName::right, ctrl, pcKeys::ctrlRight},
    NamedKey{KeyName::end, ctrl, pcKeys::ctrlEnd},
    NamedKey{KeyName::pageDown, ctrl, pcKeys::ctrlPageDown},
    NamedKey{KeyName::home, ctrl, pcKeys::ctrlHome},
    NamedKey{KeyName::pageUp, ctrl, pcKeys::ctrlPageUp},
};

struct FunctionKeyBand {
    std::uint8_t modifiers;
    std::uint8_t first;
    std::uint8_t last;
    unsigned char firstScanCode;
};

// Function keys by their number. F13 to F20 are the VT220's numbering (ESC [ 25 ~ to
// ESC [ 34 ~), which rxvt and the Linux console send for Shift+F3 to Shift+F10; xterm's
// modified function keys come with their modifier instead.
inline constexpr std::array functionKeyBands{
    FunctionKeyBand{0, 1, 10, 59},     // F1 to F10
    FunctionKeyBand{0, 11, 12, 133},   // F11 and F12
    FunctionKeyBand{0, 13, 20, 86},    // Shift+F3 to Shift+F10 in VT220 numbering
    FunctionKeyBand{shift, 1, 10, 84}, // Shift+F1 to Shift+F10
    FunctionKeyBand{ctrl, 1, 10, 94},  // Ctrl+F1 to Ctrl+F10
    FunctionKeyBand{alt, 1, 10, 104},  // Alt+F1 to Alt+F10
};

struct LetterRow {
    std::string_view letters;
    unsigned char firstScanCode;
};

// Alt+letter gives the letter key's scan code, which counts along the keyboard's rows. Ctrl
// with a letter gives its control code, 1 to 26; no other modified character is a PC key.
inline constexpr std::array altLetterRows{
    LetterRow{"qwertyuiop", 16},
    LetterRow{"asdfghjkl", 30},
    LetterRow{"zxcvbnm", 44},
};

// The PC key string of a terminal key; empty for a key that the PC keyboard does not have.
KeyString pcKeyString(TerminalKey key);

} // namespace terminal::pcKeyTable

#pragma once

#include <termkey.h>

#include <array>
#include <string_view>

namespace pcKeys {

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

inline constexpr int shift = TERMKEY_KEYMOD_SHIFT;
inline constexpr int alt = TERMKEY_KEYMOD_ALT;
inline constexpr int ctrl = TERMKEY_KEYMOD_CTRL;

struct SymbolKey {
    TermKeySym sym;
    int modifiers;
    PcKey key;
};

// The keys that libtermkey names. The keypad gives its characters, as with Num Lock on,
// and its navigation keys arrive as the cursor keys' own sequences.
inline constexpr std::array symbolKeys{
    SymbolKey{TERMKEY_SYM_ENTER, 0, ordinary(13)},
    SymbolKey{TERMKEY_SYM_KPENTER, 0, ordinary(13)},
    SymbolKey{TERMKEY_SYM_ESCAPE, 0, ordinary(27)},
    SymbolKey{TERMKEY_SYM_ESCAPE, alt, ordinary(27)}, // Escape pressed twice within the wait
    SymbolKey{TERMKEY_SYM_BACKSPACE, 0, ordinary(8)},
    SymbolKey{TERMKEY_SYM_DEL, 0, ordinary(8)}, // 127, what most terminals send for Backspace
    SymbolKey{TERMKEY_SYM_TAB, 0, ordinary(9)},
    SymbolKey{TERMKEY_SYM_TAB, shift, scanCode(15)},
    SymbolKey{TERMKEY_SYM_HOME, 0, scanCode(71)},
    SymbolKey{TERMKEY_SYM_FIND, 0, scanCode(71)}, // ESC [ 1 ~, which tmux and screen send for Home
    SymbolKey{TERMKEY_SYM_UP, 0, scanCode(72)},
    SymbolKey{TERMKEY_SYM_PAGEUP, 0, scanCode(73)},
    SymbolKey{TERMKEY_SYM_LEFT, 0, scanCode(75)},
    SymbolKey{TERMKEY_SYM_RIGHT, 0, scanCode(77)},
    SymbolKey{TERMKEY_SYM_END, 0, scanCode(79)},
    SymbolKey{TERMKEY_SYM_SELECT, 0, scanCode(79)}, // ESC [ 4 ~, which tmux and screen send for End
    SymbolKey{TERMKEY_SYM_DOWN, 0, scanCode(80)},
    SymbolKey{TERMKEY_SYM_PAGEDOWN, 0, scanCode(81)},
    SymbolKey{TERMKEY_SYM_INSERT, 0, scanCode(82)},
    SymbolKey{TERMKEY_SYM_DELETE, 0, scanCode(83)},
    SymbolKey{TERMKEY_SYM_LEFT, ctrl, scanCode(115)},
    SymbolKey{TERMKEY_SYM_RIGHT, ctrl, scanCode(116)},
    SymbolKey{TERMKEY_SYM_END, ctrl, scanCode(117)},
    SymbolKey{TERMKEY_SYM_SELECT, ctrl, scanCode(117)},
    SymbolKey{TERMKEY_SYM_PAGEDOWN, ctrl, scanCode(118)},
    SymbolKey{TERMKEY_SYM_HOME, ctrl, scanCode(119)},
    SymbolKey{TERMKEY_SYM_FIND, ctrl, scanCode(119)},
    SymbolKey{TERMKEY_SYM_PAGEUP, ctrl, scanCode(132)},
    SymbolKey{TERMKEY_SYM_KP0, 0, ordinary('0')},
    SymbolKey{TERMKEY_SYM_KP1, 0, ordinary('1')},
    SymbolKey{TERMKEY_SYM_KP2, 0, ordinary('2')},
    SymbolKey{TERMKEY_SYM_KP3, 0, ordinary('3')},
    SymbolKey{TERMKEY_SYM_KP4, 0, ordinary('4')},
    SymbolKey{TERMKEY_SYM_KP5, 0, ordinary('5')},
    SymbolKey{TERMKEY_SYM_KP6, 0, ordinary('6')},
    SymbolKey{TERMKEY_SYM_KP7, 0, ordinary('7')},
    SymbolKey{TERMKEY_SYM_KP8, 0, ordinary('8')},
    SymbolKey{TERMKEY_SYM_KP9, 0, ordinary('9')},
    SymbolKey{TERMKEY_SYM_KPPLUS, 0, ordinary('+')},
    SymbolKey{TERMKEY_SYM_KPMINUS, 0, ordinary('-')},
    SymbolKey{TERMKEY_SYM_KPMULT, 0, ordinary('*')},
    SymbolKey{TERMKEY_SYM_KPDIV, 0, ordinary('/')},
    SymbolKey{TERMKEY_SYM_KPPERIOD, 0, ordinary('.')},
    SymbolKey{TERMKEY_SYM_KPCOMMA, 0, ordinary(',')},
    SymbolKey{TERMKEY_SYM_KPEQUALS, 0, ordinary('=')},
};

struct FunctionKeyBand {
    int modifiers;
    int first;
    int last;
    unsigned char firstScanCode;
};

// Function keys by libtermkey's number. The decoder leaves the terminfo entries above F12
// out, so that modified keys are read from their modifier parameter; F13 to F20 are then
// the VT220 numbering (ESC [ 25 ~ to ESC [ 34 ~) that rxvt and the Linux console send for
// Shift+F3 to Shift+F10.
inline constexpr std::array functionKeyBands{
    FunctionKeyBand{0, 1, 10, 59},     // F1 to F10
    FunctionKeyBand{0, 11, 12, 133},   // F11 and F12
    FunctionKeyBand{0, 13, 20, 86},    // Shift+F3 to Shift+F10 in VT220 numbering
    FunctionKeyBand{shift, 1, 10, 84}, // Shift+F1 to Shift+F10
    FunctionKeyBand{ctrl, 1, 10, 94},  // Ctrl+F1 to Ctrl+F10
    FunctionKeyBand{alt, 1, 10, 104},  // Alt+F1 to Alt+F10
};

struct CsiKey {
    char finalByte;
    long parameter; // 0 when the sequence has none
    PcKey key;
};

// Sequences that libtermkey parses but has no name for: rxvt's Shift+arrows and its
// Ctrl-modified editing and function keys, which end in ^ and number the function keys as
// the unmodified ones do, without 16.
inline constexpr std::array csiKeys{
    CsiKey{'a', 0, scanCode(72)},   // Shift+Up
    CsiKey{'b', 0, scanCode(80)},   // Shift+Down
    CsiKey{'c', 0, scanCode(77)},   // Shift+Right
    CsiKey{'d', 0, scanCode(75)},   // Shift+Left
    CsiKey{'^', 1, scanCode(119)},  // Ctrl+Find
    CsiKey{'^', 4, scanCode(117)},  // Ctrl+Select
    CsiKey{'^', 5, scanCode(132)},  // Ctrl+PgUp
    CsiKey{'^', 6, scanCode(118)},  // Ctrl+PgDn
    CsiKey{'^', 7, scanCode(119)},  // Ctrl+Home
    CsiKey{'^', 8, scanCode(117)},  // Ctrl+End
    CsiKey{'^', 11, scanCode(94)},  // Ctrl+F1
    CsiKey{'^', 12, scanCode(95)},  // Ctrl+F2
    CsiKey{'^', 13, scanCode(96)},  // Ctrl+F3
    CsiKey{'^', 14, scanCode(97)},  // Ctrl+F4
    CsiKey{'^', 15, scanCode(98)},  // Ctrl+F5
    CsiKey{'^', 17, scanCode(99)},  // Ctrl+F6
    CsiKey{'^', 18, scanCode(100)}, // Ctrl+F7
    CsiKey{'^', 19, scanCode(101)}, // Ctrl+F8
    CsiKey{'^', 20, scanCode(102)}, // Ctrl+F9
    CsiKey{'^', 21, scanCode(103)}, // Ctrl+F10
};

// Sequences that libtermkey hands over in two parts: rxvt's Ctrl+arrows ESC O a to ESC O d
// come as Alt+O and a letter, and the Linux console's F1 to F5, ESC [ [ A to ESC [ [ E, come
// as an unknown ESC [ [ and a letter when they arrive in pieces or under another TERM.
enum class Prefix { none, ss3, linuxFunctionKey };

struct PrefixedLetter {
    Prefix prefix;
    char letter;
    PcKey key;
};

// The PC keyboard has no Ctrl+Up or Ctrl+Down.
inline constexpr std::array prefixedLetters{
    PrefixedLetter{Prefix::ss3, 'a', noPcKey},
    PrefixedLetter{Prefix::ss3, 'b', noPcKey},
    PrefixedLetter{Prefix::ss3, 'c', scanCode(116)},
    PrefixedLetter{Prefix::ss3, 'd', scanCode(115)},
    PrefixedLetter{Prefix::linuxFunctionKey, 'A', scanCode(59)},
    PrefixedLetter{Prefix::linuxFunctionKey, 'B', scanCode(60)},
    PrefixedLetter{Prefix::linuxFunctionKey, 'C', scanCode(61)},
    PrefixedLetter{Prefix::linuxFunctionKey, 'D', scanCode(62)},
    PrefixedLetter{Prefix::linuxFunctionKey, 'E', scanCode(63)},
};

struct LetterRow {
    std::string_view letters;
    unsigned char firstScanCode;
};

// Alt+letter gives the letter key's scan code, which counts along the keyboard's rows.
inline constexpr std::array altLetterRows{
    LetterRow{"qwertyuiop", 16},
    LetterRow{"asdfghjkl", 30},
    LetterRow{"zxcvbnm", 44},
};

} // namespace pcKeys

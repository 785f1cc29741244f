#pragma once

#include "terminal/input/terminalKey.h"

#include <array>
#include <cstdint>

// The sequences that terminals send for keys, whatever their terminfo entry says, and the
// entry's key capabilities that the decoder reads.
namespace terminal::keySequences {

using modifier::ctrl;
using modifier::shift;

struct FinalKey {
    char finalByte;
    TerminalKey key;
};

// CSI sequences that a final byte names: the cursor keys, Home, End and F1 to F4, which
// xterm sends as ESC [ 1 ; m and the final when a modifier is held (m is the modifier
// count plus one), and rxvt's Shift+arrows.
inline constexpr std::array csiFinalKeys{
    FinalKey{'A', namedKey(KeyName::up)},
    FinalKey{'B', namedKey(KeyName::down)},
    FinalKey{'C', namedKey(KeyName::right)},
    FinalKey{'D', namedKey(KeyName::left)},
    FinalKey{'H', namedKey(KeyName::home)},
    FinalKey{'F', namedKey(KeyName::end)},
    FinalKey{'P', functionKey(1)},
    FinalKey{'Q', functionKey(2)},
    FinalKey{'R', functionKey(3)},
    FinalKey{'S', functionKey(4)},
    FinalKey{'Z', namedKey(KeyName::tab, shift)},
    FinalKey{'a', namedKey(KeyName::up, shift)},
    FinalKey{'b', namedKey(KeyName::down, shift)},
    FinalKey{'c', namedKey(KeyName::right, shift)},
    FinalKey{'d', namedKey(KeyName::left, shift)},
};

// SS3 sequences: the cursor keys, Home, End and F1 to F4 in application mode, the keypad in
// application mode, which gives its characters as with Num Lock on, and rxvt's Ctrl+arrows.
inline constexpr std::array ss3FinalKeys{
    FinalKey{'A', namedKey(KeyName::up)},
    FinalKey{'B', namedKey(KeyName::down)},
    FinalKey{'C', namedKey(KeyName::right)},
    FinalKey{'D', namedKey(KeyName::left)},
    FinalKey{'H', namedKey(KeyName::home)},
    FinalKey{'F', namedKey(KeyName::end)},
    FinalKey{'P', functionKey(1)},
    FinalKey{'Q', functionKey(2)},
    FinalKey{'R', functionKey(3)},
    FinalKey{'S', functionKey(4)},
    FinalKey{'M', namedKey(KeyName::enter)}, // keypad Enter
    FinalKey{'a', namedKey(KeyName::up, ctrl)},
    FinalKey{'b', namedKey(KeyName::down, ctrl)},
    FinalKey{'c', namedKey(KeyName::right, ctrl)},
    FinalKey{'d', namedKey(KeyName::left, ctrl)},
    FinalKey{'j', characterKey('*')},
    FinalKey{'k', characterKey('+')},
    FinalKey{'l', characterKey(',')},
    FinalKey{'m', characterKey('-')},
    FinalKey{'n', characterKey('.')},
    FinalKey{'o', characterKey('/')},
    FinalKey{'p', characterKey('0')},
    FinalKey{'q', characterKey('1')},
    FinalKey{'r', characterKey('2')},
    FinalKey{'s', characterKey('3')},
    FinalKey{'t', characterKey('4')},
    FinalKey{'u', characterKey('5')},
    FinalKey{'v', characterKey('6')},
    FinalKey{'w', characterKey('7')},
    FinalKey{'x', characterKey('8')},
    FinalKey{'y', characterKey('9')},
    FinalKey{'X', characterKey('=')},
};

// The Linux console's F1 to F5: ESC [ [ and a letter.
inline constexpr std::array linuxFunctionKeys{
    FinalKey{'A', functionKey(1)}, FinalKey{'B', functionKey(2)}, FinalKey{'C', functionKey(3)},
    FinalKey{'D', functionKey(4)}, FinalKey{'E', functionKey(5)},
};

struct NumberedKey {
    int number;
    TerminalKey key;
};

// CSI sequences that a number names, the VT220's editing and function keys: ESC [ 6 ~ for
// Page Down, ESC [ 6 ; m ~ with a modifier.
inline constexpr std::array numberedKeys{
    NumberedKey{1, namedKey(KeyName::home)}, // Find, which tmux, screen and Linux send for Home
    NumberedKey{2, namedKey(KeyName::insert)}, NumberedKey{3, namedKey(KeyName::deleteKey)},
    NumberedKey{4, namedKey(KeyName::end)}, // Select, which they send for End
    NumberedKey{5, namedKey(KeyName::pageUp)}, NumberedKey{6, namedKey(KeyName::pageDown)},
    NumberedKey{7, namedKey(KeyName::home)}, // rxvt
    NumberedKey{8, namedKey(KeyName::end)},  // rxvt
    NumberedKey{11, functionKey(1)},           NumberedKey{12, functionKey(2)},
    NumberedKey{13, functionKey(3)},           NumberedKey{14, functionKey(4)},
    NumberedKey{15, functionKey(5)},           NumberedKey{17, functionKey(6)},
    NumberedKey{18, functionKey(7)},           NumberedKey{19, functionKey(8)},
    NumberedKey{20, functionKey(9)},           NumberedKey{21, functionKey(10)},
    NumberedKey{23, functionKey(11)},          NumberedKey{24, functionKey(12)},
    NumberedKey{25, functionKey(13)},          NumberedKey{26, functionKey(14)},
    NumberedKey{28, functionKey(15)},          NumberedKey{29, functionKey(16)},
    NumberedKey{31, functionKey(17)},          NumberedKey{32, functionKey(18)},
    NumberedKey{33, functionKey(19)},          NumberedKey{34, functionKey(20)},
};

struct ModifierFinal {
    char finalByte;
    std::uint8_t modifiers;
};

// rxvt tells the modifier of a numbered key by the final byte instead: ESC [ 6 ^ for
// Ctrl+Page Down.
inline constexpr std::array modifierFinals{
    ModifierFinal{'$', shift},
    ModifierFinal{'^', ctrl},
    ModifierFinal{'@', ctrl | shift},
};

struct ControlByte {
    unsigned char byte;
    KeyName name;
};

// The control bytes that are keys of their own; the others are Ctrl and a character.
inline constexpr std::array controlBytes{
    ControlByte{'\r', KeyName::enter},
    ControlByte{'\t', KeyName::tab},
    ControlByte{'\b', KeyName::backspace},
    ControlByte{0x7f, KeyName::backspace}, // what most terminals send for Backspace
    ControlByte{0x1b, KeyName::escape},
};

struct KeyCapability {
    const char* name;
    TerminalKey key;
};

// The terminfo entry's key strings, which tell what this terminal sends where it differs
// from the others. The entries disagree on the function keys above F12 (xterm's F13 is
// Shift+F1, rxvt's Shift+F3) and on which keypad key each corner of the keypad is (vt100's
// upper left, ka1, is the keypad's 1), so those come from the sequences above alone.
inline constexpr std::array keyCapabilities{
    KeyCapability{"kcuu1", namedKey(KeyName::up)},
    KeyCapability{"kcud1", namedKey(KeyName::down)},
    KeyCapability{"kcuf1", namedKey(KeyName::right)},
    KeyCapability{"kcub1", namedKey(KeyName::left)},
    KeyCapability{"khome", namedKey(KeyName::home)},
    KeyCapability{"kend", namedKey(KeyName::end)},
    KeyCapability{"kfnd", namedKey(KeyName::home)},
    KeyCapability{"kslt", namedKey(KeyName::end)},
    KeyCapability{"kpp", namedKey(KeyName::pageUp)},
    KeyCapability{"knp", namedKey(KeyName::pageDown)},
    KeyCapability{"kich1", namedKey(KeyName::insert)},
    KeyCapability{"kdch1", namedKey(KeyName::deleteKey)},
    KeyCapability{"kent", namedKey(KeyName::enter)},
    KeyCapability{"kcbt", namedKey(KeyName::tab, shift)},
    KeyCapability{"kri", namedKey(KeyName::up, shift)},
    KeyCapability{"kind", namedKey(KeyName::down, shift)},
    KeyCapability{"kRIT", namedKey(KeyName::right, shift)},
    KeyCapability{"kLFT", namedKey(KeyName::left, shift)},
    KeyCapability{"kHOM", namedKey(KeyName::home, shift)},
    KeyCapability{"kEND", namedKey(KeyName::end, shift)},
    KeyCapability{"kPRV", namedKey(KeyName::pageUp, shift)},
    KeyCapability{"kNXT", namedKey(KeyName::pageDown, shift)},
    KeyCapability{"kIC", namedKey(KeyName::insert, shift)},
    KeyCapability{"kDC", namedKey(KeyName::deleteKey, shift)},
    KeyCapability{"kf1", functionKey(1)},
    KeyCapability{"kf2", functionKey(2)},
    KeyCapability{"kf3", functionKey(3)},
    KeyCapability{"kf4", functionKey(4)},
    KeyCapability{"kf5", functionKey(5)},
    KeyCapability{"kf6", functionKey(6)},
    KeyCapability{"kf7", functionKey(7)},
    KeyCapability{"kf8", functionKey(8)},
    KeyCapability{"kf9", functionKey(9)},
    KeyCapability{"kf10", functionKey(10)},
    KeyCapability{"kf11", functionKey(11)},
    KeyCapability{"kf12", functionKey(12)},
};

} // namespace terminal::keySequences

#pragma once

#include "console/keyString.h"

#include <cstdint>
#include <string>
#include <variant>

namespace terminal {

// Text that the terminal marked as pasted (bracketed paste), in code page 437: characters
// as typed keys give them, the bytes below 128 as they came, NUL left out. A long paste
// comes in several parts, in order.
struct Paste {
    std::string text;

    friend bool operator==(const Paste&, const Paste&) = default;
};

// A mouse report in xterm's SGR form.
struct MouseReport {
    // As the terminal numbers it: 0 to 2 for the left, middle and right button, 3 for none,
    // 64 and up for the wheel; 32 more while the mouse moves.
    int button;
    int column;             // from 1
    int row;                // from 1
    bool pressed;           // false for a release
    std::uint8_t modifiers; // as for keys: modifier::shift, alt and ctrl

    friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

// What the key decoder makes of the terminal's bytes: nothing (yet), a PC key string, a
// paste or a mouse report.
using InputEvent = std::variant<std::monostate, KeyString, Paste, MouseReport>;

} // namespace terminal

#pragma once

#include "console/keyString.h"

#include <cstdint>
#include <string>
#include <variant>

namespace console {

// Text that the user pasted as one whole, in code page 437 codes, rather than typed.
struct Paste {
    std::string text;

    friend bool operator==(const Paste&, const Paste&) = default;
};

// What the mouse did over a cell of the screen.
enum class MouseAction : std::uint8_t {
    click,     // the primary button pressed
    wheelUp,   // one notch of the wheel, away from the user
    wheelDown, // one notch towards the user
};

struct MouseEvent {
    MouseAction action;
    int row;    // 1 to 25
    int column; // 1 to 80

    friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

// One input from the user: a key (an empty KeyString when nothing waits), a paste or a
// mouse action.
using Input = std::variant<KeyString, Paste, MouseEvent>;

// Whether the input holds nothing: an empty key.
inline bool isNothing(const Input& input) {
    const KeyString* key = std::get_if<KeyString>(&input);
    return key != nullptr && key->empty();
}

} // namespace console

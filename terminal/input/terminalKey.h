#pragma once

#include <cstdint>

namespace terminal {

// A key as a terminal names it, before it has its PC form.
enum class KeyName : std::uint8_t {
    character, // code is the character's code page 437 code
    function,  // code is the function key's number, from 1
    up,
    down,
    right,
    left,
    home,
    end,
    pageUp,
    pageDown,
    insert,
    deleteKey,
    enter,
    tab,
    backspace,
    escape,
};

// The modifiers as xterm counts them in the parameter of a sequence, less one.
namespace modifier {
inline constexpr std::uint8_t shift = 1;
inline constexpr std::uint8_t alt = 2;
inline constexpr std::uint8_t ctrl = 4;
} // namespace modifier

struct TerminalKey {
    KeyName name;
    std::uint8_t code = 0;
    std::uint8_t modifiers = 0;

    friend constexpr bool operator==(const TerminalKey&, const TerminalKey&) = default;
};

constexpr TerminalKey characterKey(std::uint8_t code) {
    return {KeyName::character, code};
}

constexpr TerminalKey functionKey(std::uint8_t number, std::uint8_t modifiers = 0) {
    return {KeyName::function, number, modifiers};
}

constexpr TerminalKey namedKey(KeyName name, std::uint8_t modifiers = 0) {
    return {name, 0, modifiers};
}

} // namespace terminal

#pragma once

#include "console/input.h"
#include "console/keyString.h"

#include <optional>
#include <string>
#include <string_view>

// The console's inputs that a web page's events stand for: its keys, its pastes and its mouse
// actions.
namespace browserInput {

// The modifiers of a key event as the page passes them, one bit each.
namespace modifier {
inline constexpr int shift = 1;
inline constexpr int ctrl = 2;
inline constexpr int alt = 4;
inline constexpr int meta = 8;
inline constexpr int altGraph = 16;
} // namespace modifier

// The PC key string of a key event, given its KeyboardEvent.key, the one character that the
// key names (0 when it names more or none) and its modifiers. Empty for a key that the
// reader leaves to the browser.
KeyString pcKeyOf(std::string_view name, char32_t character, int modifiers);

// Pasted characters in code page 437, as the terminal's pastes come: the characters below 128
// as they came, the others as typed keys give them, NUL and the characters that code page 437
// lacks left out.
std::string pastedText(std::u32string_view characters);

// The mouse action that the page passes by its number (a console::MouseAction's) over a cell,
// row and column from 1; none for any other number or a place off the screen.
std::optional<console::MouseEvent> mouseEventOf(int action, int row, int column);

} // namespace browserInput

#pragma once

#include "console/keyString.h"

#include <string_view>

// The PC keys that a web page's key events stand for.
namespace browserKeys {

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

} // namespace browserKeys

#pragma once

#include <string_view>

namespace terminal {

// Whether a locale's name gives UTF-8 as its character set ("en_GB.UTF-8", "C.utf8").
bool namesUtf8(std::string_view locale);

// Whether the locale of the environment is UTF-8, as LC_ALL, LC_CTYPE or LANG names it, the
// first of them that is set and not empty.
bool localeIsUtf8();

} // namespace terminal

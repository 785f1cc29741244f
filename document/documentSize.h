#pragma once

#include <cstdint>

namespace document {

// The number of lines of the built-in document.
inline constexpr std::int16_t lineCount = 377;

} // namespace document

#pragma once

#include <string>
#include <string_view>

// String operations on 8-bit code page 437 text.

// Folds "A" to "Z" only; every other byte, those above 127 included, stays as it is.
constexpr char lowerCase(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 32) : byte;
}
std::string lowerCase(std::string_view text);

// Removes trailing spaces (code 32 only).
std::string trimTrailingSpaces(std::string_view text);

// The 1-based position of the first occurrence of pattern in text, or 0. An empty pattern
// is found at position 1 of any non-empty text, and nothing is found in an empty text.
int findPosition(std::string_view text, std::string_view pattern);

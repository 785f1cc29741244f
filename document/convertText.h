#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Turns a UTF-8 text into the lines of the document table: code page 437 bytes, double
// quotes stored as the quote mark, typographic quotes and dashes as their ASCII forms, tabs
// expanded, trailing spaces dropped. This runs at
// build time, so that a text that cannot be shown is refused before it is ever embedded.
namespace document {

// The viewer counts lines in 16 bits and steps a page of 23 past the last line, so the
// document must leave that much room below the largest 16-bit number.
inline constexpr std::size_t maxLineCount = 32767 - 23;

// Where and why a text was refused. Line and column are 1-based; the column is the one at
// which the offending character would stand once tabs are expanded.
struct TextProblem {
    std::size_t line;
    std::size_t column;
    std::string message;
};

struct ConvertedText {
    std::vector<std::string> lines;
    std::optional<TextProblem> problem;
};

// The stored lines of text, or the first problem that keeps it out of the table.
ConvertedText convertText(std::string_view text);

} // namespace document

#pragma once

#include "document/quoteMark.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace document {

// The longest line that the page shows with a blank cell on either side.
inline constexpr std::size_t maxLineLength = 78;

} // namespace document

// The built-in document: lines numbered from 1 to lineCount(), each a code page 437 string
// of at most document::maxLineLength characters.
struct DocumentTable {
    std::vector<std::string> lines;

    // The text of line n, 1 <= n <= lineCount(); an empty line is an empty string.
    const std::string& line(int n) const { return lines[static_cast<std::size_t>(n - 1)]; }

    // The converter refuses a text with more lines than 16 bits can count.
    std::int16_t lineCount() const { return static_cast<std::int16_t>(lines.size()); }
};

// The document as stored in the program, quote marks and all.
DocumentTable storedDocument();

// Turns every quote mark of the table into a double quote, in place.
void decodeQuoteMarks(DocumentTable& document);

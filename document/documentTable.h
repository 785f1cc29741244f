#pragma once

#include "document/documentSize.h"
#include "document/quoteMark.h"

#include <cstdint>
#include <string>
#include <vector>

// The built-in document: lines numbered from 1 to lineCount, each a code page 437 string
// of at most 78 characters.
struct DocumentTable {
    std::vector<std::string> lines;

    // The text of line n, 1 <= n <= the number of lines; an empty line is an empty string.
    const std::string& line(int n) const { return lines[static_cast<std::size_t>(n - 1)]; }
};

// The document as stored in the program, quote marks and all.
DocumentTable storedDocument();

// Turns every quote mark of the table into a double quote, in place.
void decodeQuoteMarks(DocumentTable& document);

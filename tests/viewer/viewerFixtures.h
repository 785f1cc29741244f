#pragma once

#include "console/console.h"
#include "console/testBackend.h"
#include "document/documentTable.h"

#include <array>
#include <string>
#include <vector>

// Helpers shared by the viewer's unit tests.

// A document of the built-in one's length whose line n reads "line n", so that every row of
// a page tells which line it shows.
inline DocumentTable numberedDocument() {
    DocumentTable document;
    for (int n = 1; n <= storedDocument().lineCount(); ++n) {
        document.lines.push_back("line " + std::to_string(n));
    }
    return document;
}

// The built-in document as the viewer shows it.
inline DocumentTable decodedDocument() {
    DocumentTable document = storedDocument();
    decodeQuoteMarks(document);
    return document;
}

// A page row: one space, the line, and cells of code 0 out to column 80.
inline std::string pageRow(const std::string& line) {
    return " " + line + std::string(80 - 1 - line.size(), '\0');
}

inline std::string spaces(std::size_t count) {
    return std::string(count, ' ');
}

// One colour digit for every cell of a row.
inline std::string colourRow(char digit) {
    return std::string(80, digit);
}

// The screen's text as the write log left it, for runs whose end clears the screen: each
// logged write replayed from its starting cell over a blank screen.
inline std::array<std::string, 26> replayedRows() {
    std::array<std::string, 26> rows;
    rows.fill(spaces(80));
    for (const testBackend::Write& write : testBackend::writes()) {
        rows[static_cast<std::size_t>(write.row)].replace(
            static_cast<std::size_t>(write.column - 1), write.text.size(), write.text);
    }
    return rows;
}

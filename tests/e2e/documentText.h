#pragma once

#include "viewer/pageGeometry.h"

#include <algorithm>
#include <string>
#include <vector>

// The document as the program itself gives it, so that tests compare the screen with it
// without knowing its wording.
namespace e2e {

inline constexpr int documentLineCount = 377;
// The lines shown on the first row of the second and of the last page.
inline constexpr int secondPageTop = 1 + pageRows;
inline constexpr int lastPageTop = documentLineCount - pageRows + 1;

// The line on the first row of the page centred, as far as the document allows, on line.
constexpr int pageTopFor(int line) {
    return std::clamp(line, centreRow, documentLineCount - linesAround) - linesAround;
}

// The lines that lectern writes when its output is a pipe, in UTF-8, without line ends.
// Line n is at index n - 1.
const std::vector<std::string>& documentLines();

// How many characters a UTF-8 string holds.
std::size_t characterCount(const std::string& text);

// The screen row that shows a document line (1-based): a space, the line, then blank cells
// to the end of the row.
std::string pageRow(int line);

// Columns first to last (from 1) of a row held as UTF-8, one character a column.
std::string cellRange(const std::string& row, int first, int last);

} // namespace e2e

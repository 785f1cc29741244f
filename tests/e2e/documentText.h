#pragma once

#include "ptyHarness.h"

#include <string>
#include <vector>

// The document as the program itself gives it, so that tests compare the screen with it
// without knowing its wording.
namespace e2e {

inline constexpr int documentLineCount = 377;
inline constexpr int pageRows = 23;
// The line shown on the first row of the last page.
inline constexpr int lastPageTop = documentLineCount - pageRows + 1;

// The lines that lectern writes when its output is a pipe, in UTF-8, without line ends.
// Line n is at index n - 1.
const std::vector<std::string>& documentLines();

// How many characters a UTF-8 string holds.
std::size_t characterCount(const std::string& text);

// The screen row that shows a document line (1-based): a space, the line, then blank cells
// to the end of the row.
std::string pageRow(int line);

// Whether rows 1 to 23 show the document from line top on, every cell in the colours given.
bool showsPage(const PtySession& session, int top, int foreground = 7, int background = 1);

// Whether the screen holds nothing but blank cells.
bool screenIsBlank(const PtySession& session);

} // namespace e2e

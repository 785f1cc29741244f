#pragma once

#include "console/screen.h"
#include "terminal/columnSet.h"

#include <optional>

namespace terminal {

// Sets of the cells of a row of 80, worked out many cells at a time where the processor
// compares bytes in vectors: a comparison of each cell on its own was a large part of the
// work of reading a row.

// The columns whose cells are alike in the two rows.
ColumnSet sameCells(const console::Cell* a, const console::Cell* b);
// The columns whose cell holds code 0 or a space, which show as blanks in any pen.
ColumnSet blankCodes(const console::Cell* row);
// Where the row is plain text, every cell in the colours of the last and holding code 0 or a
// code of printable ASCII (32 to 126): writes each cell's code into codes, a space for code 0,
// and gives the blanks. Else gives nothing, and codes may have been written.
std::optional<ColumnSet> plainText(const console::Cell* row, char* codes);

} // namespace terminal

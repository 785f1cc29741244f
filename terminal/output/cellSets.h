#pragma once

#include "console/screen.h"
#include "terminal/output/columnSet.h"

namespace terminal {

// The columns whose cells are alike in the two rows of 80.
ColumnSet sameCells(const console::Cell* a, const console::Cell* b);
// The columns whose cell holds code 0 or a space, which show as blanks in any pen.
ColumnSet blankCodes(const console::Cell* row);

} // namespace terminal

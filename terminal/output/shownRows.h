#pragma once

#include "console/screen.h"

namespace terminal {

// The fewest rows that show what the user needs of the PC screen: the page's 23 and one row
// below it.
inline constexpr int fewestRows = console::rowCount - 1;

// The model's row that a row of a terminal of rowsShown rows shows. Each row shows the model's
// row of its number, except the last row of a terminal one row short: it shows the prompt's
// row 25 while the cursor is shown there, so that the field and its cursor stay in sight, and
// the hint bar's first row 24 otherwise.
int modelRowShown(const console::Screen& screen, int terminalRow, int rowsShown);

// The screen as a terminal of rowsShown rows shows it, row for row from the top.
console::Screen screenAsShown(const console::Screen& screen, int rowsShown);

} // namespace terminal

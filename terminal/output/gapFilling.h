#pragma once

#include "terminal/output/columnSet.h"
#include "terminal/output/rowCells.h"

namespace terminal {

// The cells that one way of drawing a row sends: the cells that it draws, and between two of
// them in one run, cells whose look is known the way that draws them and that cost less to
// draw again than any move over them. The way to reach a cell would draw those again all the
// same, so they are sent with the run. Their character sets must be the one that the cell
// before them left, so that drawing them needs no switch.
ColumnSet withGapsFilled(const RowCells& cells, const ColumnSet& drawn, const ColumnSet& known,
                         int cheapestMove);

} // namespace terminal

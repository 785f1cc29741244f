#pragma once

#include "terminal/columnSet.h"
#include "terminal/rowCells.h"

#include <optional>

namespace terminal {

// The cells that one way of drawing a row sends: the cells that it draws, and between two of
// them in one run, cells whose look is known the way that draws them and that cost less to
// draw again than any move over them. The way to reach a cell would draw those again all the
// same, so they are sent with the run. Their character sets must be the one that the cell
// before them left, so that drawing them needs no switch.
ColumnSet withGapsFilled(const RowCells& cells, const ColumnSet& drawn, const ColumnSet& known,
                         int cheapestMove);

// The same worked out a gap at a time, for any row.
ColumnSet withEachGapFilled(const RowCells& cells, const ColumnSet& drawn, const ColumnSet& known,
                            int cheapestMove);
// The same worked out for every gap at once, for a row of one run whose glyphs take a byte
// each and need no alternate set, as plain text does; nothing for any other row.
std::optional<ColumnSet> withGapsFilledAtOnce(const RowCells& cells, const ColumnSet& drawn,
                                              const ColumnSet& known, int cheapestMove);

} // namespace terminal

#pragma once

#include "terminal/output/painter.h"
#include "terminal/output/rowWork.h"
#include "terminal/output/terminalProfile.h"
#include "terminal/output/view.h"

#include <string>

namespace terminal {

// Bytes for the ways of drawing a row that are weighed whole, kept from row to row.
struct RowDrafts {
    std::string changedCells;
    std::string erasedFirst;
};

// Draws the row the way that costs least from the state the terminal is in, and takes what
// the terminal then shows into the view. The ways are: each changed cell, with what lies
// between drawn again or moved over, and the end of the row erased in place of its changed
// cells where that costs less; or the row erased from its first change, then every cell that
// is not blank. What erasing first sends is worked out into the row where that way is
// weighed.
void drawRow(Painter& painter, const TerminalProfile& profile, RowWork& work, TerminalView& view,
             RowDrafts& drafts);

} // namespace terminal

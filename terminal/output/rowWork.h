#pragma once

#include "console/screen.h"
#include "terminal/output/columnSet.h"
#include "terminal/output/pen.h"
#include "terminal/output/rowCells.h"
#include "terminal/output/terminalProfile.h"
#include "terminal/output/view.h"

namespace terminal {

// One row of the frame: which of its cells must be sent, and what erasing it would leave,
// each kind of cell as a set of columns.
struct RowWork {
    int row = 0;
    const console::Cell* model = nullptr;
    const console::Cell* shown = nullptr;
    // Whether every cell of the row is the program's.
    bool wholeRowOwned = false;
    // The program's cells; those that the terminal shows as the model has them; the
    // program's that it does not.
    ColumnSet owned;
    ColumnSet same;
    ColumnSet changed;
    // The cells whose model's cell, or, for a cell that is not the program's, whose
    // terminal's cell, looks as an erase with the row's erase pen leaves it.
    ColumnSet modelErased;
    ColumnSet shownErased;
    // What the model's cells are made of: their glyphs' bytes, the character sets that they
    // need and where the runs of one pen begin.
    RowCells cells;
    // What each way sends: the changed cells, or after erasing the row from its first change
    // the program's cells that do not look erased; and between two of them in one run, the
    // cells that cost less to draw again than any move over them.
    ColumnSet sentChanged;
    ColumnSet sentAfterErase;
    bool afterErasePrepared = false;
    // The pen of the row's last cell, which erasing takes where the entry erases in it.
    Pen erasePen;
    int firstChange = console::columnCount + 1;
    // From where the rest of the row may be erased; columnCount + 1 where it may not.
    int eraseFrom = console::columnCount + 1;
    // The first changed cell from eraseFrom on.
    int tailStart = console::columnCount + 1;
    // Whether the row may be erased from its first change on, and what that costs at least
    // beyond the erase and reaching the first change.
    bool mayEraseFirst = false;
    int afterEraseAtLeast = 0;
    // The changed cells before eraseFrom that look as an erase with the pen leaves them: the
    // blanks that erasing first would spare.
    int erasedChanges = 0;

    bool anyChanged() const { return firstChange <= console::columnCount; }
    // The last column of the run that holds the column.
    int runEnd(int column) const { return cells.runEnds[static_cast<std::size_t>(column)]; }
};

// Sorts the cells of a row of the model against what the terminal shows there.
RowWork analyseRow(const TerminalProfile& profile, const TerminalView& view,
                   const console::Screen& screen, int row);

} // namespace terminal

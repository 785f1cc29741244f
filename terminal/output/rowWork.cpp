#include "terminal/output/rowWork.h"

#include "terminal/output/cellSets.h"
#include "terminal/output/gapFilling.h"

#include <algorithm>

namespace terminal {

using console::columnCount;

RowWork analyseRow(const TerminalProfile& profile, const TerminalView& view,
                   const console::Screen& screen, int row) {
    RowWork work;
    work.row = row;
    work.model = &screen.cells[cellIndex(row, 1)];
    work.shown = view.row(row);
    work.erasePen = profile.penOf(work.model[columnCount - 1]);
    work.wholeRowOwned = view.ownsRow(row);
    readRowCells(profile, work.model, work.cells);
    work.same = sameCells(work.model, work.shown);
    const ColumnSet& blank = work.cells.blank;
    work.modelErased = blank & work.cells.inErasePen;
    work.owned = view.ownedColumns(row);
    work.changed = work.owned & ~work.same;
    if (!work.wholeRowOwned) {
        for (int column = 1; column <= columnCount; ++column) {
            if (!work.owned.has(column) &&
                profile.looksErased(work.shown[column - 1], work.erasePen)) {
                work.shownErased.add(column);
            }
        }
    }
    work.firstChange = work.changed.nextFrom(1);
    // Erasing first sends at least the cells that cannot look erased, and reaches each run of
    // them past the blanks before it at a byte at least.
    const ColumnSet mustDraw =
        work.owned & ~blank & ColumnSet::range(work.firstChange, columnCount);
    work.afterEraseAtLeast =
        work.cells.bytesOf(mustDraw, 1, columnCount) + std::max(mustDraw.runCount() - 1, 0);
    if (!work.anyChanged()) {
        return work;
    }
    work.sentChanged =
        withGapsFilled(work.cells, work.changed, work.same, profile.motion.rightwardAtLeast());
    // The rest of the row may be erased where the program's cells look as the erase leaves
    // them and the terminal's other cells already do.
    if (profile.mayErase() && profile.erasesIn(work.erasePen)) {
        const ColumnSet looksErased = (work.owned & work.modelErased) | work.shownErased;
        work.eraseFrom = (~looksErased).lastUpTo(columnCount) + 1;
        work.mayEraseFirst =
            (~work.owned & ~work.shownErased & ColumnSet::range(work.firstChange, columnCount))
                .empty();
    }
    work.tailStart = work.changed.nextFrom(work.eraseFrom);
    work.erasedChanges =
        (work.changed & work.modelErased & ColumnSet::range(1, work.eraseFrom - 1)).count();
    return work;
}

} // namespace terminal

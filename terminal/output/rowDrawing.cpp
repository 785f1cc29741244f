#include "terminal/output/rowDrawing.h"

#include "terminal/output/gapFilling.h"

#include <algorithm>
#include <cstddef>

namespace terminal {
namespace {

using console::Cell;
using console::columnCount;

// Longer than cup on every entry: drawing again more than this to reach a cell is not tried.
constexpr int longestRedraw = 16;

// Draws the model's cells from column first to column last, which share their pen and whose
// character sets agree, at once: in the set of the first of them that needs one.
void drawRun(Painter& painter, const TerminalProfile& profile, const RowWork& work, int first,
             int last) {
    const int needsSet = (work.cells.normalSet | work.cells.alternateSet).nextFrom(first);
    const CharacterSet set = needsSet > last                         ? CharacterSet::either
                             : work.cells.alternateSet.has(needsSet) ? CharacterSet::alternate
                                                                     : CharacterSet::normal;
    const Pen pen = profile.penOf(work.model[first - 1]);
    const auto start = work.cells.offsets[static_cast<std::size_t>(first)];
    const int size = work.cells.offsets[static_cast<std::size_t>(last + 1)] - start;
    painter.drawRun(&work.cells.glyphBytes[start], size, last - first + 1, pen, set);
}

// Draws again, from column from on and up to column to, what the terminal shows there: the
// model's own cells where they look alike, a run of them at once, and after an erase, the
// blanks that the erase left. Gives the column after those drawn, or 0 where the look of the
// column from is not known.
int redraw(Painter& painter, const TerminalProfile& profile, const RowWork& work, int from, int to,
           bool erasedFirst) {
    const bool erased = erasedFirst && from >= work.firstChange;
    const ColumnSet known = erased ? work.owned & work.modelErased : work.same;
    if (!known.has(from)) {
        if (erased && !work.owned.has(from) && work.shownErased.has(from)) {
            painter.draw(work.shown[from - 1]);
            return from + 1;
        }
        return 0;
    }
    const int last = std::min({work.runEnd(from), to, known.nextOutsideFrom(from) - 1});
    drawRun(painter, profile, work, from, last);
    return last + 1;
}

// Brings the painter to the column of the row with the pen, the cheapest way: by moving the
// cursor, or by drawing again the cells before the column that the terminal already shows,
// from where the cursor is on the row or from the row's start.
void reach(Painter& painter, const TerminalProfile& profile, const RowWork& work, int column,
           const Pen& pen, bool erasedFirst) {
    const DrawState& state = painter.state();
    const bool onRow = state.row == work.row && state.column != 0;
    const int start = onRow ? state.column : 1;
    if (start < column && (onRow || state.row != work.row)) {
        // Drawing again takes a byte a cell at least, and without an erase every cell between
        // must look as the model has it: where that alone rules it out, it is not weighed.
        const int movingCost = painter.moveCost(work.row, column) + painter.penCost(pen);
        const int redrawAtLeast = (onRow ? 0 : painter.moveCost(work.row, start)) + column - start;
        const bool mayPay =
            (redrawAtLeast <= 1 || redrawAtLeast < movingCost) &&
            (erasedFirst || (ColumnSet::range(start, column - 1) & ~work.same).empty());
        if (mayPay) {
            Painter redrawing = painter.weighing();
            redrawing.moveTo(work.row, start);
            int between = start;
            while (between != 0 && between < column) {
                between = redrawing.cost() <= longestRedraw
                              ? redraw(redrawing, profile, work, between, column - 1, erasedFirst)
                              : 0;
            }
            if (between != 0) {
                redrawing.usePen(pen);
                // No move is shorter than one byte.
                if (redrawing.cost() <= 1 || redrawing.cost() < movingCost) {
                    painter.moveTo(work.row, start);
                    for (between = start; between < column;) {
                        between = redraw(painter, profile, work, between, column - 1, erasedFirst);
                    }
                    painter.usePen(pen);
                    return;
                }
            }
        }
    }
    painter.moveTo(work.row, column);
    painter.usePen(pen);
}

// Draws the cells from column from to column to that the way sends, each run of them in one
// pen and one character set at once.
void drawCells(Painter& painter, const TerminalProfile& profile, const RowWork& work, int from,
               int to, const ColumnSet& sent, bool erasedFirst) {
    for (int column = sent.nextFrom(from); column <= to;) {
        const DrawState& drawn = painter.state();
        if (drawn.row != work.row || drawn.column != column) {
            reach(painter, profile, work, column, profile.penOf(work.model[column - 1]),
                  erasedFirst);
        }
        const int last = std::min({work.runEnd(column), sent.nextOutsideFrom(column) - 1, to});
        drawRun(painter, profile, work, column, last);
        column = sent.nextFrom(last + 1);
    }
}

void drawErasedFirst(Painter& painter, const TerminalProfile& profile, const RowWork& work) {
    reach(painter, profile, work, work.firstChange, work.erasePen, false);
    painter.eraseToLineEnd();
    drawCells(painter, profile, work, work.firstChange, columnCount, work.sentAfterErase, true);
}

void drawErasedEnd(Painter& painter, const TerminalProfile& profile, const RowWork& work) {
    reach(painter, profile, work, work.tailStart, work.erasePen, false);
    painter.eraseToLineEnd();
}

// The bytes of the glyphs that the changed cells' way sends for the cells from column from to
// column to, the cells drawn again between two changes counted with the change after them.
int changedBytes(const RowWork& work, int from, int to) {
    const ColumnSet between = work.sentChanged & ~work.changed;
    const int first = from > 1 && between.has(from - 1) ? (~between).lastUpTo(from - 1) + 1 : from;
    const int last = between.has(to) ? (~between).lastUpTo(to) : to;
    return work.cells.bytesOf(work.sentChanged, first, last);
}

// What drawing the changed cells from column from to column to costs at least: their glyphs,
// and between two runs of them the cheaper of drawing again what lies between, where the
// terminal shows the model's cells there, and the cheapest move.
int changedCellsAtLeast(const RowWork& work, int from, int to, int cheapestMove) {
    const ColumnSet& sent = work.sentChanged;
    int bytes = changedBytes(work, from, to);
    for (int column = sent.nextOutsideFrom(sent.nextFrom(from)); column <= to;) {
        const int next = sent.nextFrom(column);
        if (next > to) {
            break;
        }
        // A cell drawn again takes a byte at least.
        const bool known = (ColumnSet::range(column, next - 1) & ~work.same).empty();
        bytes += known ? std::min(next - column, cheapestMove) : cheapestMove;
        column = sent.nextOutsideFrom(next);
    }
    return bytes;
}

// Works out what erasing the row from its first change leaves to send, once that way is to be
// weighed: the program's cells that do not look erased, and between them the cells that the
// erase leaves known.
void prepareErasedFirst(RowWork& work, const TerminalProfile& profile) {
    if (work.afterErasePrepared) {
        return;
    }
    const ColumnSet afterErase =
        work.owned & ~work.modelErased & ColumnSet::range(work.firstChange, columnCount);
    work.sentAfterErase = withGapsFilled(work.cells, afterErase, work.owned & work.modelErased,
                                         profile.motion.rightwardAtLeast());
    work.afterErasePrepared = true;
}

// The changed cells, and the end of the row erased where that costs less than its changed
// cells, which is weighed on the way.
void drawChanged(Painter& painter, const TerminalProfile& profile, const RowWork& work) {
    drawCells(painter, profile, work, 1, work.tailStart - 1, work.sentChanged, false);
    if (work.tailStart > columnCount) {
        return;
    }
    Painter erasing = painter.weighing();
    drawErasedEnd(erasing, profile, work);
    // Sending the changed cells takes their glyphs' bytes at least: where the erase costs less
    // than that, they need not be weighed.
    bool erasesEnd = erasing.cost() < changedBytes(work, work.tailStart, columnCount);
    if (!erasesEnd) {
        Painter drawing = painter.weighing();
        drawCells(drawing, profile, work, work.tailStart, columnCount, work.sentChanged, false);
        erasesEnd = erasing.cost() < drawing.cost();
    }
    if (erasesEnd) {
        drawErasedEnd(painter, profile, work);
    } else {
        drawCells(painter, profile, work, work.tailStart, columnCount, work.sentChanged, false);
    }
}

// What reaching the column with the pen costs at least: the move and the pen, or drawing
// again a byte a cell from where the cursor is on the row or from the row's start.
int reachAtLeast(const Painter& painter, const RowWork& work, int column, const Pen& pen) {
    const DrawState& state = painter.state();
    const int moving = painter.moveCost(work.row, column) + painter.penCost(pen);
    const bool onRow = state.row == work.row && state.column != 0;
    const int start = onRow ? state.column : 1;
    if (start >= column || !(onRow || state.row != work.row)) {
        return moving;
    }
    return std::min(moving, (onRow ? 0 : painter.moveCost(work.row, 1)) + column - start);
}

// Draws the way that costs least. Each way costs its glyphs' bytes at least, an erase and the
// motions besides: the way that may cost less is drawn first, as a draft, and the other only
// where it still may. Of two that cost the same, the changed cells are sent.
void drawCheapestWay(Painter& painter, const TerminalProfile& profile, RowWork& work,
                     RowDrafts& drafts) {
    // Without an erase from the first change, the changed cells' way decides on the way
    // whether to erase the end of the row. Erasing first pays only where it spares blanks
    // that erasing the end does not, more than the erase costs.
    if (!work.mayEraseFirst || work.erasedChanges <= profile.eraseAtLeast()) {
        drawChanged(painter, profile, work);
        return;
    }
    Painter changed = painter.draft(drafts.changedCells);
    bool changedDrawn = false;
    const auto weighChanged = [&] {
        if (!changedDrawn) {
            drawChanged(changed, profile, work);
            changedDrawn = true;
        }
        return changed.cost();
    };
    Painter erasedFirst = painter.draft(drafts.erasedFirst);
    bool erasedFirstDrawn = false;
    const auto weighErasedFirst = [&] {
        if (!erasedFirstDrawn) {
            prepareErasedFirst(work, profile);
            drawErasedFirst(erasedFirst, profile, work);
            erasedFirstDrawn = true;
        }
        return erasedFirst.cost();
    };
    const int cheapestMove = profile.motion.rightwardAtLeast();
    const int changedAtLeast =
        reachAtLeast(changed, work, work.firstChange,
                     work.firstChange < work.tailStart
                         ? profile.penOf(work.model[work.firstChange - 1])
                         : work.erasePen) +
        changedCellsAtLeast(work, 1, work.tailStart - 1, cheapestMove) +
        std::min(profile.eraseAtLeast(), changedBytes(work, work.tailStart, columnCount));
    const int erasedFirstAtLeast =
        reachAtLeast(erasedFirst, work, work.firstChange, work.erasePen) + profile.eraseAtLeast() +
        work.afterEraseAtLeast;
    bool erasesFirst = false;
    if (erasedFirstAtLeast < changedAtLeast) {
        const int erasing = weighErasedFirst();
        erasesFirst = erasing < changedAtLeast || erasing < weighChanged();
    } else {
        const int changing = weighChanged();
        erasesFirst = !(changing <= erasedFirstAtLeast || changing <= weighErasedFirst());
    }
    if (erasesFirst) {
        painter.take(erasedFirst, drafts.erasedFirst);
    } else {
        painter.take(changed, drafts.changedCells);
    }
}

} // namespace

void drawRow(Painter& painter, const TerminalProfile& profile, RowWork& work, TerminalView& view,
             RowDrafts& drafts) {
    if (work.anyChanged()) {
        drawCheapestWay(painter, profile, work, drafts);
    }
    // The program's cells now look as the model has them, and the cells that looked alike
    // already are taken as the model's, so that the next frame finds them equal at once.
    if (work.wholeRowOwned) {
        view.setRow(work.row, work.model);
        return;
    }
    for (int column = work.owned.nextFrom(1); column <= columnCount;
         column = work.owned.nextFrom(column + 1)) {
        view.set(cellIndex(work.row, column), work.model[column - 1]);
    }
}

} // namespace terminal

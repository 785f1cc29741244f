#include "terminal/rowPlan.h"

#include <algorithm>

namespace terminal {
namespace {

using console::Cell;
using console::columnCount;

// Longer than cup on every entry: drawing again more than this to reach a cell is not tried.
constexpr int longestRedraw = 16;

CharacterSet setOf(const TerminalCosts& costs, const RowWork& work, int column) {
    return costs.glyphs[costs.codeOf(work.model[column - 1])].set;
}

// Draws the model's cells from column first to column last, which share their pen and whose
// character sets agree, at once.
void drawRun(Painter& painter, const TerminalCosts& costs, const RowWork& work, int first,
             int last) {
    CharacterSet set = CharacterSet::either;
    for (int column = first; column <= last && set == CharacterSet::either; ++column) {
        set = setOf(costs, work, column);
    }
    const Pen pen = costs.penOf(work.model[first - 1]);
    const int count = last - first + 1;
    const int size = work.offsets[static_cast<std::size_t>(last + 1)] -
                     work.offsets[static_cast<std::size_t>(first)];
    std::array<char, console::columnCount * 4> bytes;
    std::size_t at = 0;
    for (int column = first; painter.sends() && column <= last; ++column) {
        const Glyph& glyph = costs.glyphs[costs.codeOf(work.model[column - 1])];
        std::copy(glyph.bytes.begin(), glyph.bytes.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at));
        at += glyph.size;
    }
    painter.drawRun(bytes.data(), size, count, pen, set);
}

// Draws again, from column from on and up to column to, what the terminal shows there: the
// model's own cells where they look alike, a run of them at once, and after an erase, the
// blanks that the erase left. Gives the column after those drawn, or 0 where the look of the
// column from is not known.
int redraw(Painter& painter, const TerminalCosts& costs, const RowWork& work, int from, int to,
           bool erasedFirst) {
    const bool erased = erasedFirst && from >= work.firstChange;
    const auto known = [&](int column) {
        if (!erased) {
            return work.is(column, cellState::same);
        }
        return work.is(column, cellState::owned) ? work.is(column, cellState::modelErased) : false;
    };
    if (!known(from)) {
        if (erased && !work.is(from, cellState::owned) && work.is(from, cellState::shownErased)) {
            painter.draw(work.shown[from - 1]);
            return from + 1;
        }
        return 0;
    }
    int last = from;
    const int end = std::min(static_cast<int>(work.runEnd[static_cast<std::size_t>(from)]), to);
    while (last < end && known(last + 1)) {
        ++last;
    }
    drawRun(painter, costs, work, from, last);
    return last + 1;
}

// Brings the painter to the column of the row with the pen, the cheapest way: by moving the
// cursor, or by drawing again the cells before the column that the terminal already shows,
// from where the cursor is on the row or from the row's start.
void reach(Painter& painter, const TerminalCosts& costs, const RowWork& work, int column,
           const Pen& pen, bool erasedFirst) {
    const DrawState& state = painter.state();
    const bool onRow = state.row == work.row && state.column != 0;
    const int start = onRow ? state.column : 1;
    if (start < column && (onRow || state.row != work.row)) {
        Painter redrawing = painter.weighing();
        redrawing.moveTo(work.row, start);
        int between = start;
        while (between != 0 && between < column) {
            between = redrawing.cost() <= longestRedraw
                          ? redraw(redrawing, costs, work, between, column - 1, erasedFirst)
                          : 0;
        }
        if (between != 0) {
            redrawing.usePen(pen);
            // No move is shorter than one byte.
            if (redrawing.cost() <= 1 ||
                redrawing.cost() < painter.moveCost(work.row, column) + painter.penCost(pen)) {
                painter.moveTo(work.row, start);
                for (between = start; between < column;) {
                    between = redraw(painter, costs, work, between, column - 1, erasedFirst);
                }
                painter.usePen(pen);
                return;
            }
        }
    }
    painter.moveTo(work.row, column);
    painter.usePen(pen);
}

int nextIn(const DrawnCells& cells, int column) {
    return cells.nextIn[static_cast<std::size_t>(column)];
}

int nextOut(const DrawnCells& cells, int column) {
    return cells.nextOut[static_cast<std::size_t>(column)];
}

// Draws the cells from column from to column to that the way sends, each run of them in one
// pen and one character set at once.
void drawCells(Painter& painter, const TerminalCosts& costs, const RowWork& work, int from, int to,
               const DrawnCells& cells, bool erasedFirst) {
    for (int column = nextIn(cells, from); column <= to;) {
        const DrawState& drawn = painter.state();
        if (drawn.row != work.row || drawn.column != column) {
            reach(painter, costs, work, column, costs.penOf(work.model[column - 1]), erasedFirst);
        }
        const int last = std::min({static_cast<int>(work.runEnd[static_cast<std::size_t>(column)]),
                                   nextOut(cells, column) - 1, to});
        drawRun(painter, costs, work, column, last);
        column = nextIn(cells, last + 1);
    }
}

void drawErasedFirst(Painter& painter, const TerminalCosts& costs, const RowWork& work) {
    reach(painter, costs, work, work.firstChange, work.erasePen, false);
    painter.eraseToLineEnd();
    drawCells(painter, costs, work, work.firstChange, columnCount, work.afterErase, true);
}

void drawErasedEnd(Painter& painter, const TerminalCosts& costs, const RowWork& work) {
    reach(painter, costs, work, work.tailStart, work.erasePen, false);
    painter.eraseToLineEnd();
}

// The bytes of the glyphs that the way sends from column from to column to.
int glyphBytes(const DrawnCells& cells, int from, int to) {
    return cells.bytesBefore[static_cast<std::size_t>(to + 1)] -
           cells.bytesBefore[static_cast<std::size_t>(from)];
}

// What drawing the changed cells from column from to column to costs at least: their glyphs,
// and between two runs of them the cheaper of drawing again what lies between, where the
// terminal shows the model's cells there, and the cheapest move.
int changedCellsAtLeast(const RowWork& work, int from, int to, int cheapestMove) {
    const DrawnCells& cells = work.changed;
    int bytes = glyphBytes(cells, from, to);
    for (int column = nextOut(cells, nextIn(cells, from)); column <= to;) {
        const int next = nextIn(cells, column);
        if (next > to) {
            break;
        }
        // A cell drawn again takes a byte at least.
        bool known = true;
        for (int between = column; known && between < next; ++between) {
            known = work.is(between, cellState::same);
        }
        bytes += known ? std::min(next - column, cheapestMove) : cheapestMove;
        column = nextOut(cells, next);
    }
    return bytes;
}

// Follows one way of drawing along the row: the cells that it sends, and between two of them
// in one run, cells whose look is known the way that draws them and that cost less to draw
// again than any move over them. The way to reach a cell would draw those again all the
// same, so they are sent with the run. Their character sets must be the one that the cell
// before them left, so that drawing them needs no switch.
struct WayTracker {
    std::uint16_t sent;
    std::uint16_t known;
    int last = 0;
    CharacterSet lastSet = CharacterSet::either;
    bool gapKnown = true;
    int bytes = 0;

    void next(std::uint16_t* cells, const std::uint16_t* offsets, int column, bool drawn,
              CharacterSet set, int size, int runStart, int cheapestMove) {
        if (!drawn) {
            gapKnown = gapKnown && (cells[column] & known) == known &&
                       (set == CharacterSet::either || (last != 0 && set == lastSet));
            return;
        }
        const int gapBytes = offsets[column] - offsets[last + 1];
        if (last != 0 && last < column - 1 && gapKnown && last >= runStart &&
            gapBytes < cheapestMove) {
            for (int between = last + 1; between < column; ++between) {
                cells[between] |= sent;
            }
            bytes += gapBytes;
        }
        cells[column] |= sent;
        bytes += size;
        last = column;
        lastSet = set == CharacterSet::either ? lastSet : set;
        gapKnown = true;
    }
};

// For each column the next that the way sends and the next that it does not.
void findNext(DrawnCells& cells, const RowWork& work) {
    const std::uint16_t state = cells.state;
    const std::uint16_t* states = work.cells.data();
    std::uint16_t* nextIn = cells.nextIn.data();
    std::uint16_t* nextOut = cells.nextOut.data();
    std::uint16_t in = columnCount + 1;
    std::uint16_t out = columnCount + 1;
    nextIn[columnCount + 1] = in;
    nextOut[columnCount + 1] = out;
    for (int column = columnCount; column >= 1; --column) {
        ((states[column] & state) != 0 ? in : out) = static_cast<std::uint16_t>(column);
        nextIn[column] = in;
        nextOut[column] = out;
    }
}

// Works out what erasing the row from its first change leaves to send, once that way is to be
// weighed: the program's cells that do not look erased, and what the erase leaves known.
void prepareErasedFirst(RowWork& work, const TerminalCosts& costs) {
    if (work.afterErase.state != 0) {
        return;
    }
    const int cheapestMove = costs.motion.rightwardAtLeast();
    WayTracker erasedWay{cellState::sentAfterErase, cellState::owned | cellState::modelErased};
    work.afterErase.bytesBefore[1] = 0;
    int runStart = 1;
    for (int column = 1; column <= columnCount; ++column) {
        const auto index = static_cast<std::size_t>(column);
        if (column > 1 && work.runEnd[index - 1] == column - 1) {
            runStart = column;
        }
        std::uint16_t& state = work.cells[index];
        const bool owned = (state & cellState::owned) != 0;
        const bool modelErased = costs.looksErased(work.model[column - 1], work.erasePen);
        state |= (modelErased ? cellState::modelErased : 0) |
                 (!owned && costs.looksErased(work.shown[column - 1], work.erasePen)
                      ? cellState::shownErased
                      : 0) |
                 (owned && !modelErased && column >= work.firstChange ? cellState::afterErase : 0);
        const Glyph& glyph = costs.glyphs[costs.codeOf(work.model[column - 1])];
        erasedWay.next(work.cells.data(), work.offsets.data(), column,
                       work.is(column, cellState::afterErase), glyph.set, glyph.size, runStart,
                       cheapestMove);
        work.afterErase.bytesBefore[index + 1] = static_cast<std::uint16_t>(erasedWay.bytes);
    }
    work.afterErase.state = cellState::sentAfterErase;
    findNext(work.afterErase, work);
}

} // namespace

RowWork analyseRow(const TerminalCosts& costs, const TerminalView& view,
                   const console::Screen& screen, int row) {
    RowWork work;
    work.row = row;
    work.model = &screen.cells[cellIndex(row, 1)];
    work.shown = view.row(row);
    work.erasePen = costs.penOf(work.model[columnCount - 1]);
    work.wholeRowOwned = view.ownsRow(row);
    const std::size_t first = cellIndex(row, 1);
    const int cheapestMove = costs.motion.rightwardAtLeast();
    const bool noColour = costs.capabilities.colourMode == ColourMode::none;
    const bool setsMatter = costs.glyphs.anyAlternate();
    WayTracker changedWay{cellState::sentChanged, cellState::same};
    // The loop keeps what it builds in locals and writes the row's arrays through pointers of
    // their own, so that no store makes the compiler read the others again.
    const Cell* model = work.model;
    const Cell* shownCells = work.shown;
    std::uint16_t* states = work.cells.data();
    std::uint16_t* offsets = work.offsets.data();
    std::uint16_t* runEnd = work.runEnd.data();
    std::uint16_t* changedBytes = work.changed.bytesBefore.data();
    const std::uint16_t* penKeys = costs.penKeys.data();
    const std::uint16_t erasePenKey = penKeys[static_cast<std::size_t>(
        work.model[columnCount - 1].foreground * 16 + work.model[columnCount - 1].background)];
    std::array<bool, columnCount + 1> erasedBlanks;
    int firstChange = columnCount + 1;
    // Runs share a pen, and character sets that agree: a space goes with either.
    int runStart = 1;
    CharacterSet runSet = CharacterSet::either;
    std::uint16_t lastPen = 0;
    int blocksErase = 0;
    int offset = 0;
    // Erasing first sends at least the cells that cannot look erased, and reaches each of
    // them past the blanks between at a byte at least.
    int afterEraseAtLeast = 0;
    bool afterEraseBefore = false;
    bool gapBefore = false;
    changedBytes[1] = 0;
    for (int column = 1; column <= columnCount; ++column) {
        const Cell& cell = model[column - 1];
        const std::uint8_t code =
            noColour && cell.foreground == cell.background ? std::uint8_t{32} : cell.code;
        const Glyph& glyph = costs.glyphs[code];
        offsets[column] = static_cast<std::uint16_t>(offset);
        offset += glyph.size;
        const bool owned =
            work.wholeRowOwned || view.owns(first + static_cast<std::size_t>(column) - 1);
        const bool same = cell == shownCells[column - 1];
        const bool changed = owned && !same;
        firstChange = changed && firstChange > columnCount ? column : firstChange;
        states[column] = static_cast<std::uint16_t>((owned ? cellState::owned : 0) |
                                                    (same ? cellState::same : 0) |
                                                    (changed ? cellState::changed : 0));
        if (!owned && column >= firstChange &&
            !costs.looksErased(shownCells[column - 1], work.erasePen)) {
            blocksErase = column;
        }
        const std::uint16_t pen =
            penKeys[static_cast<std::size_t>(cell.foreground * 16 + cell.background)];
        if (column > 1 && pen == lastPen &&
            (!setsMatter || glyph.set == CharacterSet::either || runSet == CharacterSet::either ||
             glyph.set == runSet)) {
            runSet = runSet == CharacterSet::either ? glyph.set : runSet;
        } else {
            for (int inRun = runStart; inRun < column; ++inRun) {
                runEnd[inRun] = static_cast<std::uint16_t>(column - 1);
            }
            runStart = column;
            runSet = glyph.set;
        }
        lastPen = pen;
        changedWay.next(states, offsets, column, changed, glyph.set, glyph.size, runStart,
                        cheapestMove);
        changedBytes[column + 1] = static_cast<std::uint16_t>(changedWay.bytes);
        const bool blank = costs.glyphs.shape(code) == 32;
        const bool mustDraw = owned && column >= firstChange && !blank;
        erasedBlanks[column] = changed && blank && pen == erasePenKey;
        afterEraseAtLeast += mustDraw ? glyph.size + (gapBefore ? 1 : 0) : 0;
        gapBefore = !mustDraw && (gapBefore || afterEraseBefore);
        afterEraseBefore = afterEraseBefore || mustDraw;
    }
    offsets[columnCount + 1] = static_cast<std::uint16_t>(offset);
    for (int inRun = runStart; inRun <= columnCount; ++inRun) {
        runEnd[inRun] = columnCount;
    }
    work.firstChange = firstChange;
    work.afterEraseAtLeast = afterEraseAtLeast;
    if (!work.anyChanged()) {
        return work;
    }
    work.changed.state = cellState::sentChanged;
    findNext(work.changed, work);
    // The rest of the row may be erased where the program's cells look as the erase leaves
    // them and the terminal's other cells already do.
    if (!costs.eraseLine.empty() && costs.erasesIn(work.erasePen)) {
        int column = columnCount + 1;
        while (column > 1 &&
               costs.looksErased(work.is(column - 1, cellState::owned) ? model[column - 2]
                                                                       : shownCells[column - 2],
                                 work.erasePen)) {
            --column;
        }
        work.eraseFrom = column;
        work.mayEraseFirst = blocksErase < work.firstChange;
    }
    work.tailStart = work.eraseFrom;
    while (work.tailStart <= columnCount && !work.is(work.tailStart, cellState::changed)) {
        ++work.tailStart;
    }
    work.erasedChanges = static_cast<int>(
        std::count(erasedBlanks.begin() + 1, erasedBlanks.begin() + work.eraseFrom, true));
    return work;
}

namespace {

// The changed cells, and the end of the row erased where that costs less than its changed
// cells, which is weighed on the way.
void drawChanged(Painter& painter, const TerminalCosts& costs, const RowWork& work) {
    drawCells(painter, costs, work, 1, work.tailStart - 1, work.changed, false);
    if (work.tailStart > columnCount) {
        return;
    }
    Painter erasing = painter.weighing();
    drawErasedEnd(erasing, costs, work);
    // Sending the changed cells takes their glyphs' bytes at least: where the erase costs less
    // than that, they need not be weighed.
    bool erasesEnd = erasing.cost() < glyphBytes(work.changed, work.tailStart, columnCount);
    if (!erasesEnd) {
        Painter drawing = painter.weighing();
        drawCells(drawing, costs, work, work.tailStart, columnCount, work.changed, false);
        erasesEnd = erasing.cost() < drawing.cost();
    }
    if (erasesEnd) {
        drawErasedEnd(painter, costs, work);
    } else {
        drawCells(painter, costs, work, work.tailStart, columnCount, work.changed, false);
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

} // namespace

RowPlan planRow(const TerminalCosts& costs, RowWork& work, const DrawState& state) {
    if (!work.anyChanged()) {
        return RowPlan::unchanged;
    }
    // Without an erase from the first change, the changed cells' way decides on the way
    // whether to erase the end of the row. Erasing first pays only where it spares blanks
    // that erasing the end does not, more than the erase costs.
    if (!work.mayEraseFirst || work.erasedChanges <= costs.eraseLineCost) {
        return RowPlan::changedCells;
    }
    Painter changed(costs, state, nullptr);
    const auto weighChanged = [&] {
        drawChanged(changed, costs, work);
        return changed.cost();
    };
    Painter erasedFirst(costs, state, nullptr);
    const auto weighErasedFirst = [&] {
        prepareErasedFirst(work, costs);
        drawErasedFirst(erasedFirst, costs, work);
        return erasedFirst.cost();
    };
    // Each way costs its glyphs' bytes at least, an erase and the motions besides: the way
    // that may cost less is weighed first, and the other only where it still may. Of two
    // that cost the same, the changed cells are sent.
    const int cheapestMove = costs.motion.rightwardAtLeast();
    const int changedAtLeast =
        reachAtLeast(changed, work, work.firstChange,
                     work.firstChange < work.tailStart
                         ? costs.penOf(work.model[work.firstChange - 1])
                         : work.erasePen) +
        changedCellsAtLeast(work, 1, work.tailStart - 1, cheapestMove) +
        std::min(costs.eraseLineCost, glyphBytes(work.changed, work.tailStart, columnCount));
    const int erasedFirstAtLeast =
        reachAtLeast(erasedFirst, work, work.firstChange, work.erasePen) + costs.eraseLineCost +
        work.afterEraseAtLeast;
    if (erasedFirstAtLeast < changedAtLeast) {
        const int erasing = weighErasedFirst();
        return erasing < changedAtLeast || erasing < weighChanged() ? RowPlan::erasedFirst
                                                                    : RowPlan::changedCells;
    }
    const int changing = weighChanged();
    return changing <= erasedFirstAtLeast || changing <= weighErasedFirst() ? RowPlan::changedCells
                                                                            : RowPlan::erasedFirst;
}

void drawRow(Painter& painter, const TerminalCosts& costs, const RowWork& work, const RowPlan& plan,
             TerminalView& view) {
    switch (plan) {
    case RowPlan::unchanged:
        break;
    case RowPlan::changedCells:
        drawChanged(painter, costs, work);
        break;
    case RowPlan::erasedFirst:
        drawErasedFirst(painter, costs, work);
        break;
    }
    // The program's cells now look as the model has them, and the cells that looked alike
    // already are taken as the model's, so that the next frame finds them equal at once.
    if (work.wholeRowOwned) {
        view.setRow(work.row, work.model);
        return;
    }
    for (int column = 1; column <= columnCount; ++column) {
        if (work.is(column, cellState::owned)) {
            view.set(cellIndex(work.row, column), work.model[column - 1]);
        }
    }
}

} // namespace terminal

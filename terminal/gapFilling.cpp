#include "terminal/gapFilling.h"

namespace terminal {

using console::columnCount;

ColumnSet withGapsFilled(const RowCells& cells, const ColumnSet& drawn, const ColumnSet& known,
                         int cheapestMove) {
    const std::optional<ColumnSet> atOnce = withGapsFilledAtOnce(cells, drawn, known, cheapestMove);
    return atOnce ? *atOnce : withEachGapFilled(cells, drawn, known, cheapestMove);
}

ColumnSet withEachGapFilled(const RowCells& cells, const ColumnSet& drawn, const ColumnSet& known,
                            int cheapestMove) {
    const ColumnSet needsSet = cells.normalSet | cells.alternateSet;
    ColumnSet sent = drawn;
    // From one run of drawn cells to the next, over the gap between them.
    for (int start = drawn.nextFrom(1); start <= columnCount;) {
        const int end = drawn.nextOutsideFrom(start) - 1;
        const int next = drawn.nextFrom(end + 1);
        if (next > columnCount) {
            break;
        }
        const int gapBytes = cells.offsets[static_cast<std::size_t>(next)] -
                             cells.offsets[static_cast<std::size_t>(end + 1)];
        const ColumnSet gap = ColumnSet::range(end + 1, next - 1);
        if (gapBytes < cheapestMove && cells.runStarts.nextFrom(end + 1) > next &&
            (gap & ~known).empty()) {
            const int lastInASet = (drawn & needsSet).lastUpTo(end);
            const ColumnSet otherSets = lastInASet == 0                      ? needsSet
                                        : cells.alternateSet.has(lastInASet) ? cells.normalSet
                                                                             : cells.alternateSet;
            if ((gap & otherSets).empty()) {
                sent |= gap;
            }
        }
        start = next;
    }
    return sent;
}

// A gap is then as many bytes as cells, and is filled where it is shorter than the cheapest
// move and each of its cells may be drawn again: known, and, before the first drawn cell that
// needs the normal set, a blank, which needs neither set. The gaps of each length are found
// as the cells that begin one, after a drawn cell, and are followed by free cells and then,
// that many cells on, by a drawn one.
std::optional<ColumnSet> withGapsFilledAtOnce(const RowCells& cells, const ColumnSet& drawn,
                                              const ColumnSet& known, int cheapestMove) {
    if (!cells.byteEach() || cells.runStarts != ColumnSet::range(1, 1) ||
        !cells.alternateSet.empty()) {
        return std::nullopt;
    }
    const int firstNeedingSet = (drawn & cells.normalSet).nextFrom(1);
    const ColumnSet free =
        ~drawn & known & (~cells.normalSet | ColumnSet::range(firstNeedingSet + 1, columnCount));
    const ColumnSet gapStarts = ~drawn & drawn.moved(1);
    const ColumnSet gapEnds = ~drawn & drawn.moved(-1);
    ColumnSet sent = drawn;
    // The cells from which the next length cells are free.
    ColumnSet freeFrom = free;
    for (int length = 1; length < cheapestMove && !freeFrom.empty(); ++length) {
        const ColumnSet gapsFrom = gapStarts & freeFrom & gapEnds.moved(1 - length);
        for (int cell = 0; cell < length; ++cell) {
            sent |= gapsFrom.moved(cell);
        }
        freeFrom &= free.moved(-length);
    }
    return sent;
}

} // namespace terminal

#include "terminal/output/gapFilling.h"

namespace terminal {

using console::columnCount;

namespace {

// Whether the cells from first to last may be sent with the run of drawn cells before them
// and the one after: all in one run of the model with both, known, and none in a set other
// than the one that the drawn cells left.
bool mayFill(const RowCells& cells, const ColumnSet& known, const ColumnSet& otherSets, int first,
             int last) {
    if (cells.runStarts.has(last + 1)) {
        return false;
    }
    for (int column = first; column <= last; ++column) {
        if (cells.runStarts.has(column) || !known.has(column) || otherSets.has(column)) {
            return false;
        }
    }
    return true;
}

} // namespace

ColumnSet withGapsFilled(const RowCells& cells, const ColumnSet& drawn, const ColumnSet& known,
                         int cheapestMove) {
    const ColumnSet needsSet = cells.normalSet | cells.alternateSet;
    ColumnSet sent = drawn;
    // The last drawn cell so far that needs a character set, 0 while none has.
    int lastInASet = 0;
    // From one run of drawn cells to the next, over the gap between them.
    for (int start = drawn.nextFrom(1); start <= columnCount;) {
        const int end = drawn.nextOutsideFrom(start) - 1;
        for (int column = start; column <= end; ++column) {
            lastInASet = needsSet.has(column) ? column : lastInASet;
        }
        const int next = drawn.nextFrom(end + 1);
        if (next > columnCount) {
            break;
        }
        const int gapBytes = cells.offsets[static_cast<std::size_t>(next)] -
                             cells.offsets[static_cast<std::size_t>(end + 1)];
        if (gapBytes < cheapestMove) {
            const ColumnSet& otherSets = lastInASet == 0                      ? needsSet
                                         : cells.alternateSet.has(lastInASet) ? cells.normalSet
                                                                              : cells.alternateSet;
            if (mayFill(cells, known, otherSets, end + 1, next - 1)) {
                for (int column = end + 1; column < next; ++column) {
                    sent.add(column);
                }
            }
        }
        start = next;
    }
    return sent;
}

} // namespace terminal

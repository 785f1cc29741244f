#include "terminal/output/gapFilling.h"

namespace terminal {

using console::columnCount;

ColumnSet withGapsFilled(const RowCells& cells, const ColumnSet& drawn, const ColumnSet& known,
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

} // namespace terminal

/*
 * Records which cells the program owns twice, as a bit for each cell and a count for each row, so
 * that ownsRow needs no scan; whatever changes one must change the other. Shifting rows moves what
 * the cells show and leaves ownership in place.
 */
#include "terminal/output/view.h"

#include <algorithm>
#include <cstdlib>

namespace terminal {

using console::columnCount;
using console::rowCount;

ColumnSet TerminalView::ownedColumns(int row) const {
    if (ownsRow(row)) {
        return ColumnSet::range(1, columnCount);
    }
    ColumnSet columns;
    const std::size_t first = cellIndex(row, 1);
    for (int column = 1; column <= columnCount; ++column) {
        if (owned[first + static_cast<std::size_t>(column) - 1]) {
            columns.add(column);
        }
    }
    return columns;
}

void TerminalView::noteWritten(int row, int column, std::size_t length) {
    // A write that stays on a row of the program's own changes nothing of what it owns.
    if (ownsRow(row) && column + static_cast<int>(length) <= columnCount + 1) {
        return;
    }
    for (std::size_t written = 0; written < length; ++written) {
        if (column > columnCount) {
            column = 1;
            // Reached only with a code still to place: a write ending exactly on the last column
            // does not claim the screen.
            if (row == rowCount) {
                ownAll();
                return;
            }
            ++row;
        }
        const std::size_t index = cellIndex(row, column);
        if (!owned[index]) {
            owned.set(index);
            ++ownedInRow[static_cast<std::size_t>(row)];
        }
        ++column;
    }
}

// The shift must not exceed the band's height. Rows 5 to 10 shifted by 2 put 7 to 10 into 5 to 8.
void TerminalView::shiftRows(int top, int bottom, int shift) {
    const std::size_t begin = cellIndex(top, 1);
    const std::size_t end = cellIndex(bottom + 1, 1);
    const auto moved = static_cast<std::size_t>(std::abs(shift) * columnCount);
    const auto first = cells.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto last = cells.begin() + static_cast<std::ptrdiff_t>(end);
    const auto distance = static_cast<std::ptrdiff_t>(moved);
    if (shift > 0) {
        std::copy(first + distance, last, first);
    } else {
        // Source and target overlap, so moving down copies from the end, before cells are
        // overwritten.
        std::copy_backward(first, last - distance, last);
    }
}

void TerminalView::ownAll() {
    owned.set();
    ownedInRow.fill(columnCount);
}

void TerminalView::disownAll() {
    owned.reset();
    ownedInRow.fill(0);
}

} // namespace terminal

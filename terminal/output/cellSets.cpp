/*
 * Sorts a row's cells into column sets, which rowAtLeast in frame.cpp combines to split the
 * changed cells into glyphs and blanks.
 */
#include "terminal/output/cellSets.h"

namespace terminal {

using console::columnCount;

ColumnSet sameCells(const console::Cell* a, const console::Cell* b) {
    ColumnSet same;
    for (int column = 1; column <= columnCount; ++column) {
        // Columns count from 1 and the array from 0, so column 80 is a[79]; both pointers must
        // have 80 cells from there on.
        if (a[column - 1] == b[column - 1]) {
            same.add(column);
        }
    }
    return same;
}

ColumnSet blankCodes(const console::Cell* row) {
    ColumnSet blank;
    for (int column = 1; column <= columnCount; ++column) {
        const std::uint8_t code = row[column - 1].code;
        if (code == 0 || code == ' ') {
            blank.add(column);
        }
    }
    return blank;
}

} // namespace terminal

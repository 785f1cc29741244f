// The sets of a row's cells that the encoder sorts rows by: the cells alike in two rows, and
// the blanks.
#include "terminal/output/cellSets.h"

#include <gtest/gtest.h>

#include <array>

using console::Cell;
using console::columnCount;
using terminal::ColumnSet;

namespace {

using Row = std::array<Cell, columnCount>;

Row textRow() {
    Row row;
    for (int column = 0; column < columnCount; ++column) {
        row[column] = Cell{static_cast<std::uint8_t>('a' + column % 26), 14, 1};
    }
    return row;
}

} // namespace

// A cell differs by any one of its three bytes, wherever it stands in the row.
TEST(CellSets, ACellDiffersByAnyOfItsBytesWhereverItStands) {
    const Row shown = textRow();
    for (const int column : {1, 2, 16, 17, 48, 49, 63, 64, 65, 66, 79, 80}) {
        for (int byte = 0; byte < 3; ++byte) {
            Row model = shown;
            Cell& cell = model[column - 1];
            std::uint8_t& changed = byte == 0   ? cell.code
                                    : byte == 1 ? cell.foreground
                                                : cell.background;
            changed ^= 1;
            ColumnSet expected = ColumnSet::range(1, columnCount);
            expected &= ~ColumnSet::range(column, column);
            EXPECT_EQ(terminal::sameCells(model.data(), shown.data()), expected)
                << "column " << column << ", byte " << byte;
        }
    }
    EXPECT_EQ(terminal::sameCells(shown.data(), shown.data()), ColumnSet::range(1, columnCount));
}

// Only the code makes a blank: a colour byte that holds a space's or code 0's value does not.
TEST(CellSets, BlanksAreCodeZeroAndSpacesWhateverTheirColours) {
    Row row = textRow();
    row[0] = Cell{32, 7, 0};
    row[15] = Cell{0, 32, 32};
    row[16] = Cell{'x', 32, 0};
    row[63] = Cell{'x', 0, 32};
    row[64] = Cell{32, 32, 32};
    row[79] = Cell{0, 15, 7};
    row[40] = Cell{255, 0, 0};
    row[41] = Cell{31, 0, 0};
    row[42] = Cell{33, 0, 0};
    ColumnSet expected;
    for (const int column : {1, 16, 65, 80}) {
        expected.add(column);
    }
    EXPECT_EQ(terminal::blankCodes(row.data()), expected);
}

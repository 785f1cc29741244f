// The sets of a row's cells that the encoder reads many cells at a time, against the same
// sets read a cell at a time. The suite also runs these tests with the cells read one at a
// time, as on processors without byte vectors.
#include "terminal/cellSets.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>

using console::Cell;
using console::columnCount;
using terminal::ColumnSet;

namespace {

using Row = std::array<Cell, columnCount>;

ColumnSet sameOneByOne(const Row& a, const Row& b) {
    ColumnSet same;
    for (int column = 1; column <= columnCount; ++column) {
        if (a[column - 1] == b[column - 1]) {
            same.add(column);
        }
    }
    return same;
}

ColumnSet blankOneByOne(const Row& row) {
    ColumnSet blank;
    for (int column = 1; column <= columnCount; ++column) {
        const std::uint8_t code = row[column - 1].code;
        if (code == 0 || code == 32) {
            blank.add(column);
        }
    }
    return blank;
}

// A row of plain text in one pair of colours, with codes 0 and spaces among the letters.
Row plainRow(std::mt19937& random, Cell colours) {
    std::uniform_int_distribution<int> code(32, 126);
    std::uniform_int_distribution<int> often(0, 3);
    Row row;
    for (Cell& cell : row) {
        const int kind = often(random);
        cell = Cell{static_cast<std::uint8_t>(kind == 0   ? 0
                                              : kind == 1 ? 32
                                                          : code(random)),
                    colours.foreground, colours.background};
    }
    return row;
}

Row textRow() {
    Row row;
    for (int column = 0; column < columnCount; ++column) {
        row[column] = Cell{static_cast<std::uint8_t>('a' + column % 26), 14, 1};
    }
    return row;
}

} // namespace

// A cell differs by any one of its three bytes, in the first and last cell of a group of
// sixteen and on either side of the 64th column, where the set's words meet.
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

TEST(CellSets, RandomRowsGiveTheSetsOfTheirCellsOneByOne) {
    std::mt19937 random(20270102);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> often(0, 3);
    for (int round = 0; round < 500; ++round) {
        Row a;
        Row b;
        for (int column = 0; column < columnCount; ++column) {
            // Few values, so that rows share many cells and many bytes.
            const auto value = [&] {
                return static_cast<std::uint8_t>(often(random) == 0 ? byte(random)
                                                                    : 32 * often(random));
            };
            a[column] = Cell{value(), value(), value()};
            b[column] = often(random) == 0 ? Cell{value(), value(), value()} : a[column];
        }
        ASSERT_EQ(terminal::sameCells(a.data(), b.data()), sameOneByOne(a, b)) << "round " << round;
        ASSERT_EQ(terminal::blankCodes(a.data()), blankOneByOne(a)) << "round " << round;
    }
}

TEST(CellSets, PlainTextGivesItsCodesAndBlanks) {
    std::mt19937 random(20270103);
    // Colour bytes that hold a space's, code 0's or a code's value are colours all the same.
    const Cell pairs[] = {{0, 7, 1}, {0, 32, 0}, {0, 0, 32}, {0, 127, 126}, {0, 15, 15}};
    for (const Cell& colours : pairs) {
        for (int round = 0; round < 100; ++round) {
            const Row row = plainRow(random, colours);
            char codes[columnCount];
            const std::optional<ColumnSet> blanks = terminal::plainText(row.data(), codes);
            ASSERT_TRUE(blanks.has_value()) << "round " << round;
            EXPECT_EQ(*blanks, blankOneByOne(row));
            for (int column = 0; column < columnCount; ++column) {
                const std::uint8_t code = row[column].code;
                ASSERT_EQ(codes[column], code == 0 ? ' ' : static_cast<char>(code))
                    << "column " << column + 1;
            }
        }
    }
}

// One cell that is not plain text, by its code or by a colour, anywhere in the row: the last
// cell among them, whose colours the others are held to.
TEST(CellSets, OneCellOutOfPlainTextRulesTheRowOut) {
    std::mt19937 random(20270104);
    const Row plain = plainRow(random, Cell{0, 7, 1});
    char codes[columnCount];
    ASSERT_TRUE(terminal::plainText(plain.data(), codes).has_value());
    for (const int column : {1, 2, 16, 17, 48, 49, 63, 64, 65, 66, 79, 80}) {
        const auto spoilt = [&](auto spoil) {
            Row row = plain;
            spoil(row[column - 1]);
            return terminal::plainText(row.data(), codes).has_value();
        };
        for (const std::uint8_t code : {1, 31, 127, 128, 176, 255}) {
            EXPECT_FALSE(spoilt([code](Cell& cell) { cell.code = code; }))
                << "code " << int{code} << " in column " << column;
        }
        EXPECT_FALSE(spoilt([](Cell& cell) { cell.foreground ^= 1; })) << "column " << column;
        EXPECT_FALSE(spoilt([](Cell& cell) { cell.background ^= 8; })) << "column " << column;
    }
}

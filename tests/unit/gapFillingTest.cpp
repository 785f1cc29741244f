// Which cells between two that a way of drawing sends are sent with them: worked out a gap at
// a time for any row, and for every gap at once in a row of plain text. Both must agree.
#include "terminal/gapFilling.h"
#include "terminfoEntry.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <random>
#include <string_view>

using console::Cell;
using console::columnCount;
using terminal::ColumnSet;
using terminal::RowCells;

namespace {

using Row = std::array<Cell, columnCount>;

ColumnSet setOf(std::initializer_list<int> list) {
    ColumnSet set;
    for (const int column : list) {
        set.add(column);
    }
    return set;
}

const terminal::TerminalCosts& xtermCosts() {
    static const terminal::TerminalCosts costs(terminfoEntry::load("xterm-256color", true, {}));
    return costs;
}

// A row of the text, in one pair of colours, read as plain text.
RowCells plainCells(std::string_view text) {
    Row row;
    for (int column = 0; column < columnCount; ++column) {
        const auto code = static_cast<std::uint8_t>(static_cast<std::size_t>(column) < text.size()
                                                        ? text[static_cast<std::size_t>(column)]
                                                        : ' ');
        row[static_cast<std::size_t>(column)] = Cell{code, 7, 1};
    }
    RowCells cells;
    EXPECT_TRUE(terminal::readPlainText(xtermCosts(), row.data(), cells));
    return cells;
}

} // namespace

TEST(GapFilling, ShortKnownGapsInOneSetAreSentWithTheirRun) {
    const RowCells letters = plainCells(std::string(columnCount, 'x'));
    const RowCells blanksFirst = plainCells("      xxxxxxxxx");
    const RowCells blankThenLetters = plainCells(" " + std::string(columnCount - 1, 'x'));
    const ColumnSet all = ColumnSet::range(1, columnCount);
    struct Case {
        const char* what;
        const RowCells& cells;
        ColumnSet drawn;
        ColumnSet known;
        int cheapestMove;
        ColumnSet sent;
    };
    const Case cases[] = {
        {"a gap of two cells, shorter than a move of three", letters, setOf({2, 3, 6, 7}), all, 3,
         ColumnSet::range(2, 7)},
        {"a gap of two cells, as long as a move of two", letters, setOf({2, 3, 6, 7}), all, 2,
         setOf({2, 3, 6, 7})},
        {"a gap with a cell whose look is not known", letters, setOf({2, 3, 6, 7}),
         all & ~setOf({5}), 3, setOf({2, 3, 6, 7})},
        {"gaps of one, two and three cells, with a move of four", letters, setOf({1, 3, 6, 10, 20}),
         all, 4, ColumnSet::range(1, 10) | setOf({20})},
        {"before the first drawn cell and after the last, nothing", letters, setOf({10, 11}), all,
         8, setOf({10, 11})},
        {"letters before any drawn cell that needs the normal set", blankThenLetters, setOf({1, 4}),
         all, 3, setOf({1, 4})},
        {"blanks before it need no set", blanksFirst, setOf({1, 4}), all, 3,
         ColumnSet::range(1, 4)},
        {"letters after a drawn letter", blanksFirst, setOf({7, 10, 80}), all, 3,
         ColumnSet::range(7, 10) | setOf({80})},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(
            terminal::withEachGapFilled(test.cells, test.drawn, test.known, test.cheapestMove),
            test.sent)
            << test.what << ", a gap at a time";
        EXPECT_EQ(
            terminal::withGapsFilledAtOnce(test.cells, test.drawn, test.known, test.cheapestMove),
            test.sent)
            << test.what << ", at once";
    }
}

TEST(GapFilling, EveryGapAtOnceIsEachGapInTurn) {
    std::mt19937_64 random(20270107);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::uniform_int_distribution<int> move(1, 8);
    std::uniform_int_distribution<int> density(0, 3);
    for (int round = 0; round < 2000; ++round) {
        std::string text(columnCount, ' ');
        for (char& cell : text) {
            cell = density(random) == 0 ? ' ' : static_cast<char>(letter(random));
        }
        RowCells cells = plainCells(text);
        // A terminal without a way back to the normal set draws text in either set.
        if (round % 4 == 3) {
            cells.normalSet = ColumnSet{};
        }
        // Sparse and dense sets of drawn cells, and nearly every cell known.
        const auto randomSet = [&](int ones) {
            std::uint64_t low = random();
            std::uint64_t high = random();
            for (int more = 0; more < ones; ++more) {
                low |= random();
                high |= random();
            }
            for (int fewer = 0; fewer > ones; --fewer) {
                low &= random();
                high &= random();
            }
            return ColumnSet::ofWords(low, high);
        };
        const ColumnSet drawn = randomSet(density(random) - 2);
        const ColumnSet known = randomSet(2);
        const int cheapestMove = move(random);
        ASSERT_EQ(terminal::withGapsFilledAtOnce(cells, drawn, known, cheapestMove),
                  terminal::withEachGapFilled(cells, drawn, known, cheapestMove))
            << "round " << round;
    }
}

// A glyph of more than a byte, or a second run, and the gaps are found a gap at a time.
TEST(GapFilling, OnlyOneRunOfOneByteGlyphsIsFilledAtOnce) {
    Row row;
    row.fill(Cell{'x', 7, 1});
    RowCells cells;
    row[40] = Cell{205, 7, 1};
    terminal::readEachCell(xtermCosts(), row.data(), cells);
    EXPECT_FALSE(terminal::withGapsFilledAtOnce(cells, setOf({1, 4}), ColumnSet::range(1, 80), 3));
    row[40] = Cell{'x', 14, 1};
    terminal::readEachCell(xtermCosts(), row.data(), cells);
    EXPECT_FALSE(terminal::withGapsFilledAtOnce(cells, setOf({1, 4}), ColumnSet::range(1, 80), 3));
}

// Which cells between two that a way of drawing sends are sent with them.
#include "terminal/output/gapFilling.h"
#include "entryCapabilities.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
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

const terminal::TerminalProfile& xtermProfile() {
    static const terminal::TerminalProfile profile(terminfoEntry::load("xterm-256color", true, {}));
    return profile;
}

// A row of the text, in one pair of colours.
RowCells plainCells(std::string_view text) {
    Row row;
    for (int column = 0; column < columnCount; ++column) {
        const auto code = static_cast<std::uint8_t>(static_cast<std::size_t>(column) < text.size()
                                                        ? text[static_cast<std::size_t>(column)]
                                                        : ' ');
        row[static_cast<std::size_t>(column)] = Cell{code, 7, 1};
    }
    RowCells cells;
    terminal::readRowCells(xtermProfile(), row.data(), cells);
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
        EXPECT_EQ(terminal::withGapsFilled(test.cells, test.drawn, test.known, test.cheapestMove),
                  test.sent)
            << test.what;
    }
}

// A row of plain text is read many cells at a time: what that gives must be what reading the
// cells one at a time gives, on every kind of terminal, and any other row must be refused.
#include "terminal/rowCells.h"
#include "terminfoEntry.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string_view>
#include <vector>

using console::Cell;
using console::columnCount;
using terminal::RowCells;
using terminal::TerminalCosts;

namespace {

using Row = std::array<Cell, columnCount>;

struct Terminal {
    const char* term;
    bool utf8;
    std::string_view noColor;
};

void expectSameCells(const RowCells& atOnce, const RowCells& oneByOne) {
    // Where the glyph of each column from 1 on begins, and where the row's glyphs end.
    const auto columnOffsets = [](const RowCells& cells) {
        return std::vector<std::uint16_t>(cells.offsets.begin() + 1, cells.offsets.end());
    };
    EXPECT_EQ(columnOffsets(atOnce), columnOffsets(oneByOne));
    for (int column = 1; column <= columnCount; ++column) {
        const auto start = oneByOne.offsets[static_cast<std::size_t>(column)];
        const auto end = oneByOne.offsets[static_cast<std::size_t>(column + 1)];
        EXPECT_EQ(std::string_view(&atOnce.glyphBytes[start], end - start),
                  std::string_view(&oneByOne.glyphBytes[start], end - start))
            << "column " << column;
    }
    EXPECT_EQ(atOnce.blank, oneByOne.blank);
    EXPECT_EQ(atOnce.inErasePen, oneByOne.inErasePen);
    EXPECT_EQ(atOnce.normalSet, oneByOne.normalSet);
    EXPECT_EQ(atOnce.alternateSet, oneByOne.alternateSet);
    EXPECT_EQ(atOnce.runStarts, oneByOne.runStarts);
}

} // namespace

TEST(RowCells, PlainTextReadAtOnceIsReadAsCellByCell) {
    const Terminal terminals[] = {
        {"xterm-256color", true, {}}, {"xterm-256color", false, {}}, {"xterm-256color", true, "1"},
        {"vt100", false, {}},         {"linux", false, {}},          {"screen-256color", false, {}},
    };
    std::mt19937 random(20270105);
    std::uniform_int_distribution<int> anyCode(0, 255);
    std::uniform_int_distribution<int> printable(32, 126);
    std::uniform_int_distribution<int> colour(0, 15);
    std::uniform_int_distribution<int> column(0, columnCount - 1);
    std::uniform_int_distribution<int> kind(0, 3);
    for (const Terminal& terminal : terminals) {
        SCOPED_TRACE(std::string(terminal.term) + (terminal.utf8 ? ", UTF-8" : ", not UTF-8") +
                     (terminal.noColor.empty() ? "" : ", NO_COLOR"));
        const TerminalCosts costs(terminfoEntry::load(
            terminal.term, terminal.utf8, {.colorTerm = {}, .noColor = terminal.noColor}));
        const bool noColour = costs.capabilities.colourMode == terminal::ColourMode::none;
        for (int round = 0; round < 400; ++round) {
            // Plain text; with a cell or two that is not; in the colour of its ground; any cells.
            const int rowKind = kind(random);
            const auto foreground = static_cast<std::uint8_t>(colour(random));
            const auto background =
                rowKind == 2 ? foreground : static_cast<std::uint8_t>(colour(random) % 8);
            Row row;
            for (Cell& cell : row) {
                const int code = kind(random) == 0 ? 0 : printable(random);
                cell = rowKind == 3 ? Cell{static_cast<std::uint8_t>(anyCode(random)),
                                           static_cast<std::uint8_t>(colour(random)),
                                           static_cast<std::uint8_t>(colour(random) % 8)}
                                    : Cell{static_cast<std::uint8_t>(code), foreground, background};
            }
            if (rowKind == 1) {
                row[static_cast<std::size_t>(column(random))].code =
                    static_cast<std::uint8_t>(127 + anyCode(random) % 129);
                row[static_cast<std::size_t>(column(random))].background ^= 1;
            }
            RowCells oneByOne;
            terminal::readEachCell(costs, row.data(), oneByOne);
            RowCells atOnce;
            if (terminal::readPlainText(costs, row.data(), atOnce)) {
                SCOPED_TRACE("round " + std::to_string(round));
                expectSameCells(atOnce, oneByOne);
            } else {
                // Each of these terminals draws printable ASCII as itself.
                const bool plain =
                    (rowKind == 0 || rowKind == 2) && !(noColour && foreground == background);
                EXPECT_FALSE(plain) << "plain text read a cell at a time, round " << round;
            }
        }
    }
}

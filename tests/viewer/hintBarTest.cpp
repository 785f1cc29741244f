/*
 * Checks the two-row hint bar at the bottom of the screen in two ways: how it is drawn, and which
 * key a click on each of its cells stands for. The drawing test soils rows 24 and 25, draws one
 * case of barCases and compares cells, colours, write log and cursor. The click test needs no
 * drawn bar: it asks hintKeyAt about each cell and compares the answer with the label ranges in
 * clickCases. Both tables hold column numbers for the same layout, so a change of spacing touches
 * both.
 */
#include "viewer/hintBar.h"

#include "viewerFixtures.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The gap follows from what is left of 80 columns: the six viewer labels have 43 characters, 37
// remain, 37 / 5 gaps = 7, and the last 2 blanks go one to each end. With all seven labels, 55
// characters leave 25 for 6 gaps, so 4 each, and the odd blank goes in front.
const std::string gap7 = spaces(7);
const std::string gap4 = spaces(4);
const std::string gap10 = spaces(10);

// The viewer's bar, column by column.
const std::string fullFirstRow = " [F1]=Help" + gap7 + "Search" + gap7 + "Next" + gap7 +
                                 "Foreground" + gap7 + "Background" + gap7 + "eXit ";
// The F of [F1] in column 3 is not listed, because the first two characters of the text stay grey.
const std::vector<int> fullFirstRowBright = {7, 18, 31, 42, 59, 77};
const std::string fullSecondRow = " [\x18]" + gap10 + "[\x19]" + gap10 + "[PgDn]" + gap10 +
                                  "[PgUp]" + gap10 + "[Home]" + gap10 + "[End]";

struct BarCase {
    const char* name;
    // drawHintBar with this key set; without one, layoutHintLine(24, text, highlight).
    std::optional<std::string> keySet;
    std::string text;
    // -1 brightens capitals, 0 leaves the whole row grey.
    std::int16_t highlight;
    std::string firstRow;
    // Counted from 1 and ascending, because the expected writes are made from them in this order.
    std::vector<int> brightColumns;
    // Only for drawHintBar: row 25.
    std::string secondRow;
};

// Selectors are case-sensitive, and their order and repeats do not matter: N is Next on row 24, n
// is [End] on row 25. With highlight -1 a capital stays grey if it is among the first two
// characters after the leading blanks or in column 80. For " Ab C", 77 blanks shared between 2
// spaces give 38; the leading space stays single, the inner one becomes 38 wide, and the 38 left
// over go 19 to each side.
const BarCase barCases[] = {
    {"viewer bar", "1SNPFBXudgpnh", "", -1, fullFirstRow, fullFirstRowBright, fullSecondRow},
    {"viewer bar without highlight", "1SNPFBXudgpnh", "", 0, fullFirstRow, {}, fullSecondRow},
    {"selectors reordered and repeated", "nhpgduXXBFPNS1S1h", "", -1, fullFirstRow,
     fullFirstRowBright, fullSecondRow},
    {"search prompt bar", "M", "", 0, spaces(34) + "[Esc]=Return" + spaces(34), {}, spaces(80)},
    {"prompt label highlighted keeps its E grey",
     "M",
     "",
     -1,
     spaces(34) + "[Esc]=Return" + spaces(34),
     {41},
     spaces(80)},
    {"empty key set", "", "", -1, spaces(80), {}, spaces(80)},
    {"capital P selects nothing", "P", "", -1, spaces(80), {}, spaces(80)},
    {"small n selects End alone", "n", "", -1, spaces(80), {}, spaces(38) + "[End]" + spaces(37)},
    {"small p selects PgUp alone", "p", "", -1, spaces(80), {}, spaces(37) + "[PgUp]" + spaces(37)},
    {"capital N selects Next alone", "N", "", -1, spaces(38) + "Next" + spaces(38), {}, spaces(80)},
    {"Search alone keeps its S grey",
     "S",
     "",
     -1,
     spaces(37) + "Search" + spaces(37),
     {},
     spaces(80)},
    {"eXit alone keeps its X grey", "X", "", -1, spaces(38) + "eXit" + spaces(38), {}, spaces(80)},
    {"Help alone has its H bright",
     "1",
     "",
     -1,
     spaces(36) + "[F1]=Help" + spaces(35),
     {42},
     spaces(80)},
    {"all seven first-line labels",
     "1SNFBXM",
     "",
     -1,
     " [F1]=Help" + gap4 + "Search" + gap4 + "Next" + gap4 + "Foreground" + gap4 + "Background" +
         gap4 + "eXit" + gap4 + "[Esc]=Return",
     {7, 15, 25, 33, 47, 62, 70, 75},
     spaces(80)},

    {"two letters fill the row, first and last column unscanned",
     std::nullopt,
     "A B",
     -1,
     "A" + spaces(78) + "B",
     {},
     ""},
    {"trailing spaces do not count",
     std::nullopt,
     "AB CD    ",
     -1,
     "AB" + spaces(76) + "CD",
     {79},
     ""},
    {"a leading space counts but is not widened",
     std::nullopt,
     " Ab C",
     -1,
     spaces(19) + " Ab" + spaces(38) + "C" + spaces(19),
     {61},
     ""},
    {"80 characters without a space are printed unchanged",
     std::nullopt,
     "AAA" + std::string(74, 'x') + "AAA",
     -1,
     "AAA" + std::string(74, 'x') + "AAA",
     {3, 78, 79},
     ""},
    {"80 characters with spaces are printed unchanged",
     std::nullopt,
     "AB Cd" + std::string(73, 'e') + " F",
     -1,
     "AB Cd" + std::string(73, 'e') + " F",
     {4},
     ""},
    {"a text longer than the row is cut, not justified",
     std::nullopt,
     "Ab Cd" + std::string(78, 'e') + " Fg",
     -1,
     "Ab Cd" + std::string(75, 'e'),
     {4},
     ""},
    {"only A to Z are brightened",
     std::nullopt,
     "ab Q \x8e\x80 cd",
     -1,
     " ab" + spaces(24) + "Q" + spaces(24) + "\x8e\x80" + spaces(24) + "cd",
     {28},
     ""},
    {"no highlight, no bright letter", std::nullopt, "AB CD", 0, "AB" + spaces(76) + "CD", {}, ""},
};

std::string expectedForegrounds(const std::vector<int>& brightColumns) {
    std::string digits = colourRow('7');
    for (const int column : brightColumns) {
        digits[static_cast<std::size_t>(column - 1)] = 'f';
    }
    return digits;
}

// Fills both bar rows with something else in other colours, so that every cell the bar
// leaves alone or rewrites shows.
void dirtyBarRows() {
    // A drawn bar uses 7 or 15 on 0, so a cell left over from this 4 on 6 shows by its colours as
    // well as by its '#'.
    console::setColours(4, 6);
    for (const int row : {24, 25}) {
        console::locate(row, 1, 1);
        console::writeText(std::string(80, '#'));
    }
    console::screen().border = 3;
    testBackend::clearWrites();
}

} // namespace

TEST(HintBar, DrawsRowsColumnByColumnThenItsCapitalsOneAtATime) {
    for (const BarCase& c : barCases) {
        SCOPED_TRACE(c.name);
        testBackend::install();
        dirtyBarRows();

        // An empty key set is still a value, so it goes to drawHintBar; only nullopt selects
        // layoutHintLine.
        if (c.keySet) {
            drawHintBar(*c.keySet, c.highlight);
        } else {
            layoutHintLine(24, c.text, c.highlight);
        }

        EXPECT_EQ(testBackend::rowText(24), c.firstRow);
        EXPECT_EQ(testBackend::rowForegrounds(24), expectedForegrounds(c.brightColumns));
        EXPECT_EQ(testBackend::rowBackgrounds(24), colourRow('0'));

        // The row goes out whole, then each bright capital on its own, left to right.
        std::vector<testBackend::Write> expectedWrites = {{24, 1, c.firstRow}};
        for (const int column : c.brightColumns) {
            expectedWrites.push_back(
                {24, column, std::string(1, c.firstRow[static_cast<std::size_t>(column - 1)])});
        }
        if (c.keySet) {
            expectedWrites.push_back({25, 1, c.secondRow});
            EXPECT_EQ(testBackend::rowText(25), c.secondRow);
            EXPECT_EQ(testBackend::rowForegrounds(25), colourRow('7'));
            EXPECT_EQ(testBackend::rowBackgrounds(25), colourRow('0'));
        } else {
            EXPECT_EQ(testBackend::rowText(25), std::string(80, '#'));
        }
        EXPECT_EQ(testBackend::writes(), expectedWrites);

        const console::Screen& screen = console::screen();
        EXPECT_FALSE(screen.cursorVisible);
        EXPECT_EQ(screen.border, 3);
        // A highlighted line drawn on its own is not held to any final colours; an unhighlighted
        // line and the full bar must end in grey on black.
        if (c.keySet || c.highlight == 0) {
            EXPECT_EQ(screen.foreground, 7);
            EXPECT_EQ(screen.background, 0);
        }
    }
}

namespace {

// The cells of a label on its row, and the key that it names as the keyboard delivers it.
struct LabelCells {
    int row;
    // Both ends belong to the label and count from 1.
    int first;
    int last;
    KeyString key;
};

struct ClickCase {
    const char* name;
    std::string keySet;
    std::vector<LabelCells> labels;
};

using namespace std::string_literals;

// The s suffix keeps the NUL that starts a cursor or function key's string; without it "\0H" would
// convert to an empty string.
const ClickCase clickCases[] = {
    {"viewer bar",
     "1SNPFBXudgpnh",
     {{24, 2, 10, "\0;"s},
      {24, 18, 23, "s"},
      {24, 31, 34, "n"},
      {24, 42, 51, "f"},
      {24, 59, 68, "b"},
      {24, 76, 79, "x"},
      {25, 2, 4, "\0H"s},
      {25, 15, 17, "\0P"s},
      {25, 28, 33, "\0Q"s},
      {25, 44, 49, "\0I"s},
      {25, 60, 65, "\0G"s},
      {25, 76, 80, "\0O"s}}},
    {"search prompt bar", "M", {{24, 35, 46, "\x1b"}}},
    // The line is 81 characters long before its last space is dropped.
    {"all seven first-line labels",
     "1SNFBXM",
     {{24, 2, 10, "\0;"s},
      {24, 15, 20, "s"},
      {24, 25, 28, "n"},
      {24, 33, 42, "f"},
      {24, 47, 56, "b"},
      {24, 61, 64, "x"},
      {24, 69, 80, "\x1b"}}},
    {"small n selects End alone", "n", {{25, 39, 43, "\0O"s}}},
    {"empty key set", "", {}},
};

} // namespace

TEST(HintBar, EveryCellOfALabelGivesItsKeyAndNoOtherCellGivesOne) {
    for (const ClickCase& c : clickCases) {
        SCOPED_TRACE(c.name);
        // Rows 0 and 26 and columns 0 and 81 lie just off the 80 by 25 screen and must give no
        // key, like the gaps between labels.
        for (int row = 0; row <= 26; ++row) {
            for (int column = 0; column <= 81; ++column) {
                // Stays empty, meaning no key, unless a label covers the cell. On the viewer bar,
                // column 17 of row 24 gives nothing and column 18 gives s.
                KeyString expected;
                for (const LabelCells& label : c.labels) {
                    if (label.row == row && column >= label.first && column <= label.last) {
                        expected = label.key;
                    }
                }
                EXPECT_EQ(hintKeyAt(c.keySet, row, column), expected)
                    << "row " << row << ", column " << column;
            }
        }
    }
}

/*
 * Draws the help box and the credit box over a numbered document page on a test screen and
 * compares the result with an expectation built here. paintPage puts down the page and empties the
 * write log, the box function runs once, then expectBoxOverPage rebuilds the 23 page rows with the
 * box laid into them and expectLeftBehind reads border, cursor and current colours. The screen and
 * its log are state shared through testBackend, so paintPage must come first in every case.
 */
#include "viewer/boxes.h"

#include "viewer/pageView.h"
#include "viewerFixtures.h"

#include <gtest/gtest.h>

namespace {

// One byte, so one screen cell: a help row is 1 + 69 + 1 = 71 characters and fills columns 5 to
// 75. These strings are built at start-up in the order written here, so side must stay above the
// rows that use it.
const std::string side = "\xBA";

std::string edge(char left, std::size_t bars, char right) {
    return left + std::string(bars, '\xCD') + right;
}

const std::string helpBlank = side + spaces(69) + side;
// The two rows with a quoted key name are cut where the box starts a new write, so that the log
// test can name the same pieces. endPiece has 49 characters: written from column 5 it ends at 53,
// and the opening quote goes to 54.
const std::string endPiece = side + " the very end of this document.  Just press the ";
const std::string endRest = " key to bring   " + side;
const std::string printPiece = side + " it up, then use your ";
const std::string printRest = " key to sent it to your printer.   " + side;

// Screen rows 12 to 21, columns 5 to 75.
const std::vector<std::string> helpRows = {
    edge('\xC9', 69, '\xBB'),
    side + spaces(2) + "The keys that will allow you to navigate within this document are" +
        spaces(2) + side,
    side + spaces(17) + "highlighted below in the hint bar." + spaces(18) + side,
    helpBlank,
    side + " If you'd like to register this product, the registration form is at " + side,
    endPiece + "\"End\"" + endRest,
    printPiece + "\"Print Scrn\"" + printRest,
    helpBlank,
    side + spaces(5) + "Thank you in advance for sharing this program with others!" + spaces(6) +
        side,
    edge('\xC8', 69, '\xBC'),
};

// Screen rows 20 to 22, columns 25 to 57.
const std::vector<std::string> creditRows = {
    edge('\xC9', 31, '\xBB'),
    side + " " + std::string(creditNotice) + " " + side,
    edge('\xC8', 31, '\xBC'),
};

struct ColourCase {
    const char* name;
    std::int16_t fgColour;
    std::int16_t bgColour;
    // The hex digit of fgColour + 8: 7 gives 15, 'f', and 3 gives 11, 'b'.
    char boxForeground;
};

const ColourCase colourCases[] = {
    {"initial colours: bright white on blue", 7, 1, 'f'},
    {"after f took the foreground to 0: dark grey", 0, 1, '8'},
    {"dark grey on another background", 0, 5, '8'},
    {"page text invisible, box text not", 3, 3, 'b'},
};

constexpr int pageCentre = 100;

// The numbered document's page around line 100, with a visible cursor and a border colour
// of its own, then an empty write log.
void paintPage(const ColourCase& c) {
    testBackend::install();
    const DocumentTable document = numberedDocument();
    std::int16_t centre = pageCentre;
    drawPage(centre, c.fgColour, c.bgColour, document, document.lineCount());
    // drawPage hides the cursor, so showing it has to come afterwards. Border 5 tells a box that
    // blacks the border from one that leaves it.
    console::locate(1, 1, 1);
    console::screen().border = 5;
    testBackend::clearWrites();
}

std::string pageText(int row) {
    return pageRow("line " + std::to_string(pageCentre + row - 12));
}

char digit(int colour) {
    return "0123456789abcdef"[colour];
}

// What a box of rows placed from (topRow, column) leaves on every page row.
void expectBoxOverPage(const ColourCase& c, int topRow, int column,
                       const std::vector<std::string>& box) {
    const int bottomRow = topRow + static_cast<int>(box.size()) - 1;
    for (int row = 1; row <= 23; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        std::string text = pageText(row);
        std::string foregrounds = colourRow(digit(c.fgColour));
        if (row >= topRow && row <= bottomRow) {
            const std::string& boxRow = box[static_cast<std::size_t>(row - topRow)];
            // The box row replaces as many characters as it has, so the row stays 80 long. Columns
            // count from 1 and string positions from 0: column 5 is position 4.
            text.replace(static_cast<std::size_t>(column - 1), boxRow.size(), boxRow);
            foregrounds.replace(static_cast<std::size_t>(column - 1), boxRow.size(),
                                std::string(boxRow.size(), c.boxForeground));
        }
        EXPECT_EQ(testBackend::rowText(row), text);
        EXPECT_EQ(testBackend::rowForegrounds(row), foregrounds);
        EXPECT_EQ(testBackend::rowBackgrounds(row), colourRow(digit(c.bgColour)));
    }
    for (const int row : {24, 25}) {
        EXPECT_EQ(testBackend::rowText(row), spaces(80));
    }
}

// What a box leaves: the border, the cursor shown at column 1 of the row below it, and
// the box's colours current.
void expectLeftBehind(const ColourCase& c, int border, int cursorRow) {
    const console::Screen& screen = console::screen();
    EXPECT_EQ(screen.border, border);
    EXPECT_EQ(screen.cursorRow, cursorRow);
    EXPECT_EQ(screen.cursorColumn, 1);
    EXPECT_TRUE(screen.cursorVisible);
    EXPECT_EQ(screen.foreground, c.fgColour + 8);
    EXPECT_EQ(screen.background, c.bgColour);
}

} // namespace

TEST(HelpBox, CoversRows12To21InTheBrightPageColourAndBlacksTheBorder) {
    for (const ColourCase& c : colourCases) {
        SCOPED_TRACE(c.name);
        paintPage(c);
        const ViewState state{.fgColour = c.fgColour, .bgColour = c.bgColour};

        showHelpBox(state);

        expectBoxOverPage(c, 12, 5, helpRows);
        expectLeftBehind(c, 0, 22);
    }
}

TEST(HelpBox, WritesTheQuotedKeyNamesAsSeparatePieces) {
    // The split into pieces and the order of the writes are compared here, which the finished
    // screen cannot show.
    paintPage(colourCases[0]);

    showHelpBox(ViewState{});

    const std::vector<testBackend::Write> expected = {
        {12, 5, helpRows[0]},   {13, 5, helpRows[1]}, {14, 5, helpRows[2]}, {15, 5, helpRows[3]},
        {16, 5, helpRows[4]},   {17, 5, endPiece},    {17, 54, "\""},       {17, 55, "End"},
        {17, 58, "\""},         {17, 59, endRest},    {18, 5, printPiece},  {18, 28, "\""},
        {18, 29, "Print Scrn"}, {18, 39, "\""},       {18, 40, printRest},  {19, 5, helpRows[7]},
        {20, 5, helpRows[8]},   {21, 5, helpRows[9]},
    };
    EXPECT_EQ(testBackend::writes(), expected);
}

// The frame's 31 bars match the notice plus a space on each side, so it closes only round a notice
// of 29 characters.
TEST(CreditBox, CoversRows20To22AndLeavesTheBorderAlone) {
    for (const ColourCase& c : colourCases) {
        SCOPED_TRACE(c.name);
        paintPage(c);
        const ViewState state{.fgColour = c.fgColour, .bgColour = c.bgColour};

        showCreditBox(state);

        expectBoxOverPage(c, 20, 25, creditRows);
        const std::vector<testBackend::Write> expected = {
            {20, 25, creditRows[0]}, {21, 25, creditRows[1]}, {22, 25, creditRows[2]}};
        EXPECT_EQ(testBackend::writes(), expected);
        expectLeftBehind(c, 5, 23);
    }
}

TEST(CreditBox, NoticeIsPlainPrintableText) {
    // A byte above 127 fails one of the two checks whether char is signed or not: it is either
    // negative or greater than '~'.
    for (const char code : creditNotice) {
        EXPECT_GE(code, ' ') << creditNotice;
        EXPECT_LE(code, '~') << creditNotice;
    }
}

// The start-up screen as a whole, with the credit box and the hint bar, and the help box.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"
#include "xtermKeys.h"

#include <gtest/gtest.h>

#include <array>

namespace e2e {
namespace {

// Appends a whole string each time, because a box-drawing glyph takes several bytes in UTF-8 and
// std::string's own repeating constructor takes a single char. A count of zero gives an empty
// string.
std::string repeat(const std::string& glyph, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += glyph;
    }
    return text;
}

// 31 bars and two corners make 33 cells, the width of columns 25 to 57 where the box is looked
// for.
const std::string creditTop = "╔" + repeat("═", 31) + "╗";
const std::string creditBottom = "╚" + repeat("═", 31) + "╝";

// Each row is 71 cells wide, 69 between two borders, and has to match the span from helpLeft to
// helpRight.
const std::array<std::string, 10> helpRows{
    "╔" + repeat("═", 69) + "╗",
    "║  The keys that will allow you to navigate within this document are  ║",
    "║                 highlighted below in the hint bar.                  ║",
    "║" + std::string(69, ' ') + "║",
    "║ If you'd like to register this product, the registration form is at ║",
    "║ the very end of this document.  Just press the \"End\" key to bring   ║",
    "║ it up, then use your \"Print Scrn\" key to sent it to your printer.   ║",
    "║" + std::string(69, ' ') + "║",
    "║     Thank you in advance for sharing this program with others!      ║",
    "╚" + repeat("═", 69) + "╝",
};
// With ten rows in helpRows, the box covers rows 12 to 21.
constexpr int helpTop = 12;
constexpr int helpLeft = 5;
constexpr int helpRight = 75;

// Checks the frame and colours exactly but the notice only for not being blank, so its wording can
// change without breaking the tests.
bool showsCreditBox(const PtySession& session) {
    const std::string middle = session.rowText(21, 25, 57);
    // Cells 3 to 31 of this piece are screen columns 27 to 55, inside the border and one space of
    // padding on either side.
    const std::string notice = cellRange(middle, 3, 31);
    for (int row = 20; row <= 22; ++row) {
        // substr counts from 0, so 24 is column 25; the box must be colour 15 on 1 over its full
        // 33 columns.
        if (session.rowForegrounds(row).substr(24, 33) != colourRun(15, 33) ||
            session.rowBackgrounds(row).substr(24, 33) != colourRun(1, 33)) {
            return false;
        }
    }
    return session.rowText(20, 25, 57) == creditTop &&
           session.rowText(22, 25, 57) == creditBottom && cellRange(middle, 1, 2) == "║ " &&
           cellRange(middle, 32, 33) == " ║" && notice.find_first_not_of(' ') != std::string::npos;
}

// Whether the help box stands over the page whose first line is top, in foreground on
// background, and the page around it is untouched.
bool showsHelpBoxOver(const PtySession& session, int top, int foreground, int background) {
    // The bright colours lie 8 above the plain ones, so text in 7 gives a box in 15; foreground
    // must therefore be from 0 to 7.
    const int boxForeground = foreground + 8;
    for (int row = 1; row <= pageRows; ++row) {
        const std::string page = pageRow(top + row - 1);
        const bool boxRow = row >= helpTop && row < helpTop + static_cast<int>(helpRows.size());
        // A box row is pieced together from 4 cells of page, 71 of box and 5 of page, 80 in all.
        // Comparing whole rows catches a box that is shifted or that damages the text beside it.
        const std::string expected = boxRow
                                         ? cellRange(page, 1, helpLeft - 1) +
                                               helpRows[static_cast<std::size_t>(row - helpTop)] +
                                               cellRange(page, helpRight + 1, 80)
                                         : page;
        const std::string foregrounds =
            boxRow ? colourRun(foreground, helpLeft - 1) +
                         colourRun(boxForeground, helpRight - helpLeft + 1) +
                         colourRun(foreground, 80 - helpRight)
                   : colourRun(foreground, 80);
        // The background is one run across the row, since the box takes the page's own.
        if (session.rowText(row) != expected || session.rowForegrounds(row) != foregrounds ||
            session.rowBackgrounds(row) != colourRun(background, 80)) {
            return false;
        }
    }
    return true;
}

TEST(StartScreen, ShowsTheFirstPageTheCreditBoxAndTheHintBar) {
    PtySession session;
    // One condition holds all three checks, so they must be true of the same screen rather than
    // one after another.
    EXPECT_TRUE(session.waitFor([&] {
        return showsFirstPageAroundCreditBox(session) && showsCreditBox(session) &&
               showsHintBar(session);
    })) << session.screenDump();
}

TEST(StartScreen, HomeRepaintsTheFirstPageWithoutTheCreditBox) {
    PtySession session;
    // Waiting for the credit box first means that the plain page seen later has to come from the
    // repaint that Home causes.
    ASSERT_TRUE(session.waitFor([&] { return showsCreditBox(session); })) << session.screenDump();
    session.send(xterm::home);
    EXPECT_TRUE(session.waitFor([&] { return showsPage(session, 1) && showsHintBar(session); }))
        << session.screenDump();
}

TEST(StartScreen, MovingKeepsTheHintBar) {
    PtySession session;
    ASSERT_TRUE(session.waitFor([&] { return showsHintBar(session); })) << session.screenDump();
    // The literal is wrapped in a string_view because a braced list in a range-for needs one
    // element type. The keys go out without waits between them, and only the final screen is
    // checked.
    for (const std::string_view key : {xterm::pageDown, xterm::end, std::string_view("f")}) {
        session.send(key);
    }
    // The f key is what turns the foreground from 7 to 0, so this also shows that the last key was
    // handled.
    EXPECT_TRUE(session.waitFor([&] { return showsPage(session, lastPageTop, 0, 1); }))
        << session.screenDump();
    EXPECT_TRUE(showsHintBar(session)) << session.screenDump();
}

// The name is there for failure messages, as many of the byte strings are escape sequences that
// would not read well.
struct UnknownKey {
    const char* name;
    std::string_view bytes;
};

constexpr UnknownKey unknownKeys[] = {
    {"F1", xterm::f1},
    {"h", "h"},
    {"H", "H"},
    {"Tab", xterm::tab},
    {"space", " "},
    {"0", "0"},
    {"4", "4"},
    {"5", "5"},
    {"6", "6"},
    {"Insert", xterm::insert},
    {"Delete", xterm::deleteKey},
    {"Ctrl+Home", xterm::controlHome},
    {"Ctrl+Page Up", xterm::controlPageUp},
};

TEST(HelpBox, EveryKeyThatMovesNothingShowsTheHelpBoxOverThePage) {
    // A new session for each key keeps one key's effect from the next. A failed ASSERT leaves the
    // whole test and skips the remaining keys, while a failed EXPECT lets the loop go on.
    for (const UnknownKey& key : unknownKeys) {
        PtySession session;
        ASSERT_TRUE(session.waitFor([&] { return showsHintBar(session); }))
            << key.name << session.screenDump();
        // Down first, so that the credit box is gone and the help box stands over page text.
        session.send(xterm::down);
        ASSERT_TRUE(session.waitFor([&] { return showsPage(session, 2); }))
            << key.name << session.screenDump();
        session.send(key.bytes);
        EXPECT_TRUE(session.waitFor([&] { return showsHelpBoxOver(session, 2, 7, 1); }))
            << key.name << session.screenDump();
        EXPECT_TRUE(showsHintBar(session)) << key.name << session.screenDump();
        // Pressed again, the box is drawn the same; a movement key then paints it away.
        session.send(key.bytes);
        session.send(xterm::up);
        EXPECT_TRUE(session.waitFor([&] { return showsPage(session, 1); }))
            << key.name << session.screenDump();
    }
}

// The colours are those of the page once the keys are handled, starting from 7 on 1. In the rows
// below, f steps the foreground on, from 7 round to 0, and b steps the background: fff gives 0, 1,
// 2 and bbbb gives 2, 3, 4, 5.
struct HelpColours {
    const char* keys;
    int foreground;
    int background;
};

// The box is in the bright form of the page's text colour, on the page's background.
constexpr HelpColours helpColours[] = {
    {"f", 0, 1},
    {"b", 7, 2},
    {"fffbbbb", 2, 5},
};

TEST(HelpBox, TakesItsColoursFromThePage) {
    for (const HelpColours& colours : helpColours) {
        PtySession session;
        ASSERT_TRUE(session.waitFor([&] { return showsHintBar(session); })) << colours.keys;
        session.send(colours.keys);
        // The page must show its new colours before F1 is sent, so that a failure here points to
        // the colour keys and one below to the box.
        ASSERT_TRUE(session.waitFor([&] {
            return showsPage(session, 1, colours.foreground, colours.background);
        })) << colours.keys
            << session.screenDump();
        session.send(xterm::f1);
        EXPECT_TRUE(session.waitFor([&] {
            return showsHelpBoxOver(session, 1, colours.foreground, colours.background);
        })) << colours.keys
            << session.screenDump();
    }
}

// The help box covers rows 12 to 21 and columns 5 to 75, and so hides the credit box's rows 20 and
// 21 but not its bottom border in row 22.
TEST(HelpBox, AtStartUpLeavesTheCreditBoxBottomBelowIt) {
    PtySession session;
    ASSERT_TRUE(session.waitFor([&] { return showsCreditBox(session); })) << session.screenDump();
    session.send(xterm::f1);
    EXPECT_TRUE(session.waitFor([&] {
        return session.rowText(21, helpLeft, helpRight) == helpRows.back();
    })) << session.screenDump();
    // Read once without a further wait: the border must still be there when the help box's last
    // row has appeared.
    EXPECT_EQ(session.rowText(22, 25, 57), creditBottom) << session.screenDump();
    EXPECT_EQ(session.rowText(12, helpLeft, helpRight), helpRows.front());
}

} // namespace
} // namespace e2e

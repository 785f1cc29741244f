// A terminal of 24 rows, the size that most terminal windows open at: the page's 23 rows as
// ever, and on the last row the hint bar's first row while reading, or the search prompt's row
// while the prompt is open, so that nothing the user needs is hidden.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"
#include "xtermKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace e2e {
namespace {

constexpr int lastRow = 24;
const std::string promptLabel = "Enter word to be searched for:";

Launch shortTerminal(int columns = 80) {
    Launch launch;
    launch.rows = lastRow;
    launch.columns = columns;
    return launch;
}

// The hint bar's first row on the terminal's last row, in its colours.
bool showsHintRowLast(const PtySession& session) {
    return session.rowText(lastRow, 1, 80) == hintBarRow24() &&
           session.rowForegrounds(lastRow).substr(0, 80) == hintBarRow24Foregrounds() &&
           session.rowBackgrounds(lastRow).substr(0, 80) == colourRun(0, 80);
}

bool showsPromptLast(const PtySession& session, const std::string& field) {
    const std::string row = promptLabel + "  " + field + std::string(47 - field.size(), ' ');
    return session.rowText(lastRow, 1, 79) == row && session.cursorVisible() &&
           session.cursor() == std::make_pair(lastRow, 33 + static_cast<int>(field.size()));
}

// The 1-based column of a label's first letter on the hint bar's first row.
int labelColumn(const std::string& label) {
    return static_cast<int>(hintBarRow24().find(label)) + 1;
}

TEST(ShortTerminal, ShowsThePageAndTheHintBarsFirstRowWhileReading) {
    for (const int columns : {80, 120}) {
        SCOPED_TRACE(columns);
        PtySession session(shortTerminal(columns));
        ASSERT_TRUE(session.waitFor([&] {
            return showsFirstPageAroundCreditBox(session) && showsHintRowLast(session);
        })) << session.screenDump();
        session.send(xterm::pageDown);
        EXPECT_TRUE(session.waitFor([&] {
            return showsPage(session, 24) && showsHintRowLast(session) && !session.cursorVisible();
        })) << session.screenDump();
        session.send("x");
        EXPECT_EQ(session.waitForExit(), 0);
        EXPECT_TRUE(screenIsBlank(session)) << session.screenDump();
        EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()));
    }
}

TEST(ShortTerminal, TheSearchPromptTakesTheLastRowAndTheRowComesBackAfter) {
    PtySession session(shortTerminal());
    ASSERT_TRUE(session.waitFor([&] { return showsHintRowLast(session); })) << session.screenDump();
    session.send(xterm::down);
    ASSERT_TRUE(session.waitFor([&] { return showsPage(session, 2); })) << session.screenDump();
    session.send("s");
    ASSERT_TRUE(session.waitFor([&] { return showsPromptLast(session, ""); }))
        << session.screenDump();
    EXPECT_TRUE(showsPage(session, 2)) << "the page stays whole" << session.screenDump();
    session.send("zqxj");
    EXPECT_TRUE(session.waitFor([&] { return showsPromptLast(session, "zqxj"); }))
        << session.screenDump();
    session.send(xterm::enter);
    EXPECT_TRUE(session.waitFor([&] {
        return session.rowText(23).find(">zqxj< Not Found") != std::string::npos &&
               showsHintRowLast(session);
    })) << session.screenDump();
    session.send("x");
    EXPECT_EQ(session.waitForExit(), 0);
}

// A click on the last row lands on the row that it shows: a label of the hint bar while
// reading, the prompt's field while the prompt is open.
TEST(ShortTerminal, AClickOnTheLastRowActsOnTheRowItShows) {
    PtySession session(shortTerminal());
    ASSERT_TRUE(session.waitFor([&] { return showsHintRowLast(session); })) << session.screenDump();
    ASSERT_TRUE(session.reportsMouse());
    session.click(lastRow, labelColumn("Search"));
    ASSERT_TRUE(session.waitFor([&] { return showsPromptLast(session, ""); }))
        << session.screenDump();
    session.send("abcdef");
    ASSERT_TRUE(session.waitFor([&] { return showsPromptLast(session, "abcdef"); }))
        << session.screenDump();
    session.click(lastRow, 35);
    EXPECT_TRUE(session.waitFor([&] { return session.cursor() == std::make_pair(lastRow, 35); }))
        << session.screenDump();
    session.send("X");
    EXPECT_TRUE(session.waitFor([&] { return session.rowText(lastRow, 33, 38) == "abXdef"; }))
        << session.screenDump();
    session.send(xterm::enter);
    ASSERT_TRUE(session.waitFor([&] { return showsHintRowLast(session); })) << session.screenDump();
    session.click(lastRow, labelColumn("eXit"));
    EXPECT_EQ(session.waitForExit(), 0) << session.screenDump();
}

// Shrunk to 24 rows and grown again while running, the screen is whole at each size.
TEST(ShortTerminal, ResizingTo24RowsAndBackKeepsTheScreen) {
    PtySession session;
    ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }));
    session.send(xterm::end);
    ASSERT_TRUE(session.waitFor([&] { return showsPage(session, lastPageTop); }));
    session.resize(lastRow, 80);
    EXPECT_TRUE(session.waitFor([&] {
        return showsPage(session, lastPageTop) && showsHintRowLast(session);
    })) << session.screenDump();
    session.resize(25, 80);
    EXPECT_TRUE(session.waitFor([&] {
        return showsPage(session, lastPageTop) && showsHintBar(session);
    })) << session.screenDump();
    session.send("x");
    EXPECT_EQ(session.waitForExit(), 0);
}

} // namespace
} // namespace e2e

// Resizing the terminal: a terminal too small for the PC screen shows what size it needs;
// large enough again, it shows the screen as the viewer left it, keys pressed meanwhile and all.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"
#include "xtermKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace e2e {
namespace {

// Drives the viewer in an emulated terminal, shrinks or grows that terminal, and compares what it
// then shows. Each test first waits for the start page, so that no key or resize comes before the
// viewer is drawing. Small sizes must give a notice in place of the page, while keys still take
// effect; growing back must bring the page up to date. A snapshot taken before a resize is the
// measure for the screen after it.
std::string trimmed(std::string text) {
    // For a text of spaces only, or an empty one, the search gives npos; adding 1 wraps it to 0,
    // so everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The rows of the screen as one text, rows broken between words joined by a space.
std::string noticeText(const PtySession& session) {
    std::string text;
    for (int row = 1; row <= session.rows(); ++row) {
        const std::string line = trimmed(session.rowText(row));
        if (!line.empty()) {
            // Blank rows add nothing, so a notice wrapped over several rows compares equal to the
            // unwrapped sentence. Page text left on any row would end up in the result and spoil
            // the match.
            text += (text.empty() ? "" : " ") + line;
        }
    }
    return text;
}

bool rowInDefaultColours(const PtySession& session, int row) {
    // The harness gives '?' for a cell in the terminal's default colours, so every cell of the row
    // has to be one.
    const std::string unknown(static_cast<std::size_t>(session.columns()), '?');
    return session.rowForegrounds(row) == unknown && session.rowBackgrounds(row) == unknown;
}

struct SmallSize {
    int rows;
    int columns;
};

// One row short, one column short, and narrower than the notice itself.
const SmallSize smallSizes[] = {{23, 80}, {25, 79}, {20, 60}, {10, 30}};

TEST(TerminalResize, ATerminalTooSmallShowsTheSizeItNeedsAndLaterTheSameScreen) {
    for (const SmallSize& size : smallSizes) {
        // The notice puts columns first, the reverse of SmallSize: {20, 60} reads "60x20".
        const std::string name = std::to_string(size.columns) + "x" + std::to_string(size.rows);
        PtySession session;
        ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }));
        session.send(xterm::pageDown);
        session.send("f");
        // Page Down moves the top line from 1 to 24, and "f" changes the foreground to 0. Both
        // must have arrived before the snapshot, or it would hold a screen that is still changing.
        ASSERT_TRUE(session.waitFor([&] { return showsPage(session, 24, 0, 1); }));
        const ScreenSnapshot before = session.snapshot();

        session.resize(size.rows, size.columns);
        const std::string notice =
            "lectern: a terminal of at least 80x24 is needed; this one is " + name;
        EXPECT_TRUE(session.waitFor([&] { return noticeText(session) == notice; }))
            << name << session.screenDump();
        EXPECT_TRUE(rowInDefaultColours(session, 1)) << name << session.screenDump();
        EXPECT_LE(characterCount(trimmed(session.rowText(1))),
                  static_cast<std::size_t>(size.columns))
            << name;

        session.resize(25, 80);
        EXPECT_TRUE(session.waitFor([&] { return showsAgain(session, before); }))
            << name << session.screenDump();
    }
}

TEST(TerminalResize, KeysPressedWhileTooSmallShowOnceLargeEnough) {
    PtySession session;
    ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }));
    session.resize(20, 60);
    // The keys may go out only once the notice stands; sent earlier, they could be handled at the
    // old size. Only the beginning is compared, since 60 columns are too few for the whole
    // sentence.
    ASSERT_TRUE(session.waitFor([&] {
        return session.rowText(1).starts_with("lectern: a terminal");
    })) << session.screenDump();
    session.send(xterm::pageDown);
    session.send("b");
    session.resize(25, 80);
    EXPECT_TRUE(session.waitFor([&] { return showsPage(session, 24, 7, 2); }))
        << session.screenDump();
}

TEST(TerminalResize, LeavingWhileTooSmallRestoresTheTerminal) {
    PtySession session;
    ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }));
    session.resize(20, 60);
    ASSERT_TRUE(session.waitFor([&] {
        return session.rowText(1).starts_with("lectern: a terminal");
    })) << session.screenDump();
    session.send("x");
    // The screen and settings are read only after the exit, when the viewer can no longer change
    // them.
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_TRUE(screenIsBlank(session)) << session.screenDump();
    EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()));
    EXPECT_TRUE(session.cursorVisible());
}

TEST(TerminalResize, ALargerTerminalGetsTheWholeScreenAgain) {
    PtySession session;
    ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }));
    session.send(xterm::end);
    ASSERT_TRUE(session.waitFor([&] { return showsPage(session, lastPageTop); }));
    const ScreenSnapshot before = session.snapshot();
    // Terminals reflow or clear what they show as they grow.
    session.writeOver("\x1b[0m\x1b[2J");
    session.resize(30, 100);
    EXPECT_TRUE(session.waitFor([&] {
        // The snapshot is 25 rows of 80 columns, while the terminal now has 30 of 100, so only its
        // top left part is compared.
        for (int row = 1; row <= 25; ++row) {
            if (session.rowText(row, 1, 80) != pty::textOf(before.row(row)) ||
                session.rowForegrounds(row).substr(0, 80) != pty::foregroundsOf(before.row(row))) {
                return false;
            }
        }
        return true;
    })) << session.screenDump();
}

} // namespace
} // namespace e2e

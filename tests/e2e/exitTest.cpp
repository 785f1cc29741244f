// Leaving the viewer: a cleared screen, exit status 0 and the terminal as it was found, its
// modes included.
#include "ptyHarness.h"
#include "screenChecks.h"
#include "xtermKeys.h"

#include <gtest/gtest.h>

#include <csignal>

namespace e2e {
namespace {

struct ExitCase {
    const char* name;
    // Pressed before the key that leaves.
    std::string_view before;
    // Sent last, with nothing behind it: an Escape followed by more bytes could be read as the
    // start of a sequence.
    std::string_view key;
};

// The cases differ in what was drawn or changed before leaving; the checks afterwards are the same
// for each.
const ExitCase exitCases[] = {
    {"x", "", "x"},
    {"X", "", "X"},
    {"Escape alone", "", xterm::escape},
    {"x after moving and recolouring", "3fb", "x"},
    {"Escape after moving", xterm::end, xterm::escape},
    {"x after the page moved alone", "\x1b[B\x1b[B", "x"},
};

TEST(Exit, LeavesAClearedScreenAndTheTerminalAsItWas) {
    for (const ExitCase& exitCase : exitCases) {
        PtySession session;
        // No key goes out before the first page is complete, so the settings compared next are
        // those of a running viewer.
        ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }))
            << exitCase.name << session.screenDump();
        // The viewer reads the terminal raw while it runs.
        EXPECT_FALSE(sameSettings(session.settingsAtStart(), session.currentSettings()))
            << exitCase.name;
        // Both sends follow at once, with no wait for a redraw, so leaving must also work while
        // earlier keys are still being handled.
        session.send(exitCase.before);
        session.send(exitCase.key);
        EXPECT_EQ(session.waitForExit(), 0) << exitCase.name << session.screenDump();
        EXPECT_TRUE(screenIsBlank(session)) << exitCase.name << session.screenDump();
        EXPECT_TRUE(session.cursorVisible()) << exitCase.name;
        // Row 1, column 1: the next output starts at the top of the cleared screen.
        EXPECT_EQ(session.cursor(), std::make_pair(1, 1)) << exitCase.name;
        EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()))
            << exitCase.name;
        // The termios settings say nothing about modes switched on by escape sequences, so these
        // are checked one by one.
        EXPECT_FALSE(session.showsAlternateScreen()) << exitCase.name;
        EXPECT_FALSE(session.reportsMouse()) << exitCase.name;
        EXPECT_FALSE(session.bracketsPastes()) << exitCase.name;
        EXPECT_TRUE(session.scrollsWholeScreen()) << exitCase.name;
    }
}

// Also after Down, whose frame, drawn ahead, goes out before the viewer takes the key and sets
// a scroll region: Control+C in the same write, and once the page has moved.
TEST(Exit, ControlCEndsTheRunAndStillRestoresTheTerminal) {
    enum class Before { nothing, down, downShown };
    for (const Before before : {Before::nothing, Before::down, Before::downShown}) {
        SCOPED_TRACE(static_cast<int>(before));
        PtySession session;
        ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }))
            << session.screenDump();
        if (before == Before::downShown) {
            const std::string topRow = session.rowText(1);
            session.send(xterm::down);
            ASSERT_TRUE(session.waitFor([&] { return session.rowText(1) != topRow; }))
                << session.screenDump();
        }
        session.send(std::string(before == Before::down ? xterm::down : "") +
                     std::string(xterm::controlC));
        EXPECT_EQ(session.waitForExit(), 128 + SIGINT);
        EXPECT_TRUE(session.cursorVisible());
        EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()));
        EXPECT_TRUE(session.scrollsWholeScreen());
    }
}

TEST(Exit, HangupEndsTheRun) {
    PtySession session;
    ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }))
        << session.screenDump();
    session.hangUp();
    // 128 + 1 = 129. Only the status is checked after a hangup, not the screen or the settings.
    EXPECT_EQ(session.waitForExit(), 128 + SIGHUP);
}

} // namespace
} // namespace e2e

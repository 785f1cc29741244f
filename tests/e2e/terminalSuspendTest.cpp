// Stopping the viewer and continuing it: the terminal is put back while it is stopped, and
// afterwards the screen is exactly what it was, whatever was written over it meanwhile.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"
#include "xtermKeys.h"

#include <gtest/gtest.h>

#include <csignal>

namespace e2e {
namespace {

struct StopCase {
    const char* name;
    // Ctrl+Z through the terminal, or SIGSTOP from outside.
    bool controlZ;
};

const StopCase stopCases[] = {
    {"Ctrl+Z", true},
    {"kill -STOP", false},
};

// What a shell does to the terminal while the viewer is stopped: its own settings, and
// lines written over the screen.
void actAsShell(PtySession& session) {
    session.changeSettings(session.settingsAtStart());
    session.writeOver("\x1b[0m\x1b[2J\x1b[H[1]+  Stopped  lectern\r\n$ ");
    ASSERT_TRUE(session.waitFor([&] { return session.rowText(2, 1, 2) == "$ "; }))
        << session.screenDump();
}

TEST(TerminalSuspend, ContinuingGivesBackTheScreenAndTheKeys) {
    for (const StopCase& stopCase : stopCases) {
        PtySession session;
        ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }));
        // A screen that differs from the first one in place, colours and what covers it.
        session.send(xterm::pageDown);
        session.send("b");
        session.send(xterm::f1);
        ASSERT_TRUE(session.waitFor([&] {
            return showsHelpBox(session) && session.background(23, 1) == 2;
        })) << stopCase.name
            << session.screenDump();
        const ScreenSnapshot before = session.snapshot();

        if (stopCase.controlZ) {
            session.send("\x1a");
        } else {
            session.sendSignal(SIGSTOP);
        }
        ASSERT_TRUE(session.waitFor([&] { return session.processState() == 'T'; }))
            << stopCase.name;
        if (stopCase.controlZ) {
            // Put back before stopping, so that the shell gets the terminal as it left it.
            EXPECT_TRUE(session.waitFor([&] {
                return sameSettings(session.settingsAtStart(), session.currentSettings()) &&
                       session.cursorVisible() && !session.showsAlternateScreen() &&
                       !session.reportsMouse();
            })) << stopCase.name;
            EXPECT_FALSE(session.bracketsPastes()) << stopCase.name;
        }
        actAsShell(session);

        session.sendSignal(SIGCONT);
        EXPECT_TRUE(session.waitFor([&] { return showsAgain(session, before); }))
            << stopCase.name << session.screenDump();
        EXPECT_FALSE(sameSettings(session.settingsAtStart(), session.currentSettings()))
            << stopCase.name << ": raw mode again";
        EXPECT_TRUE(session.showsAlternateScreen() && session.reportsMouse() &&
                    session.bracketsPastes())
            << stopCase.name << ": the modes again";
        // The mouse goes on working too.
        session.click(12, 40, 5);
        EXPECT_TRUE(session.waitFor([&] { return showsPage(session, 27, 7, 2); }))
            << stopCase.name << session.screenDump();

        // Keys go on moving the page from where it was.
        session.send(xterm::pageDown);
        EXPECT_TRUE(session.waitFor([&] { return showsPage(session, 27 + pageRows, 7, 2); }))
            << stopCase.name << session.screenDump();
        session.send("x");
        EXPECT_EQ(session.waitForExit(), 0) << stopCase.name;
        EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()))
            << stopCase.name;
    }
}

TEST(TerminalSuspend, ASignalWhileStoppedEndsTheRunOnceContinued) {
    PtySession session;
    ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }));
    session.send("\x1a");
    ASSERT_TRUE(session.waitFor([&] { return session.processState() == 'T'; }));
    session.sendSignal(SIGTERM);
    session.sendSignal(SIGCONT);
    EXPECT_EQ(session.waitForExit(), 128 + SIGTERM);
    EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()));
    EXPECT_TRUE(session.cursorVisible());
    EXPECT_FALSE(session.showsAlternateScreen());
    EXPECT_FALSE(session.reportsMouse());
    EXPECT_FALSE(session.bracketsPastes());
}

} // namespace
} // namespace e2e

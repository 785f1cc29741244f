// Every way out of the viewer other than its keys puts the terminal back as it was found:
// signals that end the run, faults, and a terminal that goes away.
#include "ptyHarness.h"
#include "screenChecks.h"
#include "xtermKeys.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace e2e {
namespace {

using std::chrono::milliseconds;

// Whether the terminal was left as the program found it: the same settings, the cursor
// shown, plain attributes, the normal screen without mouse reports or bracketed pastes, no
// scroll region, and lines that wrap at the right margin again.
void expectTerminalAsFound(PtySession& session, const std::string& name) {
    EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings())) << name;
    EXPECT_TRUE(session.cursorVisible()) << name;
    EXPECT_TRUE(session.penIsDefault()) << name;
    EXPECT_FALSE(session.showsAlternateScreen()) << name;
    EXPECT_FALSE(session.reportsMouse()) << name;
    EXPECT_FALSE(session.bracketsPastes()) << name;
    EXPECT_TRUE(session.scrollsWholeScreen()) << name;
    EXPECT_TRUE(session.wrapsAtRightMargin()) << name;
}

void startViewer(PtySession& session) {
    ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }))
        << session.screenDump();
    // Two lines down: the second moves the page alone, in a scroll region that stays set.
    session.send(xterm::down);
    session.send(xterm::down);
    ASSERT_TRUE(session.waitFor([&] { return showsPage(session, 3); })) << session.screenDump();
    // The run has changed what must be put back.
    ASSERT_FALSE(sameSettings(session.settingsAtStart(), session.currentSettings()));
    ASSERT_FALSE(session.cursorVisible());
    ASSERT_TRUE(session.showsAlternateScreen());
    ASSERT_TRUE(session.reportsMouse());
    ASSERT_TRUE(session.bracketsPastes());
}

struct SignalCase {
    const char* name;
    int signal;
};

const SignalCase endingSignals[] = {
    {"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGQUIT", SIGQUIT},
    {"SIGHUP", SIGHUP}, {"SIGSEGV", SIGSEGV}, {"SIGABRT", SIGABRT},
    {"SIGBUS", SIGBUS}, {"SIGFPE", SIGFPE},   {"SIGILL", SIGILL},
};

TEST(TerminalLife, EachEndingSignalRestoresTheTerminalAndEndsByThatSignal) {
    // The faults would leave core files behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    for (const SignalCase& signalCase : endingSignals) {
        PtySession session;
        startViewer(session);
        session.sendSignal(signalCase.signal);
        EXPECT_EQ(session.waitForExit(), 128 + signalCase.signal)
            << signalCase.name << session.screenDump();
        expectTerminalAsFound(session, signalCase.name);
    }
}

TEST(TerminalLife, ControlCEndsTheRunAsSigintWould) {
    PtySession session;
    startViewer(session);
    session.send(xterm::controlC);
    EXPECT_EQ(session.waitForExit(), 128 + SIGINT);
    expectTerminalAsFound(session, "Ctrl+C");
}

// Waits for the program to stop, as a shell sees it stopped.
bool waitUntilStopped(PtySession& session) {
    return session.waitFor([&] { return session.processState() == 'T'; });
}

struct HangUpCase {
    const char* name;
    bool stopFirst;
};

const HangUpCase hangUpCases[] = {
    {"while waiting for a key", false},
    {"while stopped", true},
};

TEST(TerminalLife, AClosedTerminalEndsTheRunAtOnceWithoutSpinning) {
    for (const HangUpCase& hangUpCase : hangUpCases) {
        PtySession session;
        startViewer(session);
        if (hangUpCase.stopFirst) {
            session.sendSignal(SIGSTOP);
            ASSERT_TRUE(waitUntilStopped(session)) << hangUpCase.name;
        }
        const milliseconds before = session.processorTime();
        session.hangUp();
        EXPECT_EQ(session.waitForExit(milliseconds(1000)), 128 + SIGHUP) << hangUpCase.name;
        EXPECT_LT(session.processorTime() - before, milliseconds(100)) << hangUpCase.name;
    }
}

TEST(TerminalLife, AnIdleViewerSleeps) {
    PtySession session;
    startViewer(session);
    const milliseconds before = session.processorTime();
    // Half a second in which nothing happens; a viewer that polled without pause would use
    // nearly all of it.
    session.waitFor([] { return false; }, milliseconds(500));
    EXPECT_LT(session.processorTime() - before, milliseconds(50));
}

} // namespace
} // namespace e2e

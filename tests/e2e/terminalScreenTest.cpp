// The terminal's own screen around the PC screen: the alternate screen while the viewer runs,
// the shell's screen back after every way out, and the cells beyond 80x25 blank in the default
// colours at start and after a resize.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace e2e {
namespace {

constexpr int wideRows = 40;
constexpr int wideColumns = 120;

// The shell's screen before the viewer: every row of the terminal filled with text.
std::string shellLine(int row) {
    std::string line = "shell " + std::to_string(row) + " ";
    line.resize(wideColumns, '#');
    return line;
}

// lectern started by a shell that has filled the terminal first.
PtySession afterShellText(const char* term, int rows = wideRows, int columns = wideColumns) {
    std::string script;
    for (int row = 1; row <= rows; ++row) {
        script +=
            "printf '%s' '" + shellLine(row).substr(0, static_cast<std::size_t>(columns)) + "'; ";
    }
    script += "exec \"$0\" \"$@\"";
    Launch launch;
    launch.rows = rows;
    launch.columns = columns;
    launch.environment["TERM"] = term;
    launch.arguments = {"-c", script, lecternBinary()};
    return PtySession(launch, "/bin/sh");
}

bool showsShellText(const PtySession& session) {
    for (int row = 1; row <= session.rows(); ++row) {
        if (session.rowText(row) !=
            shellLine(row).substr(0, static_cast<std::size_t>(session.columns()))) {
            return false;
        }
    }
    return true;
}

// Every cell right of column 80 and below row 25 is a space in the terminal's own colours.
bool blankBesideAndBelow(const PtySession& session) {
    for (int row = 1; row <= session.rows(); ++row) {
        const int first = row <= 25 ? 81 : 1;
        const auto count = static_cast<std::size_t>(session.columns() - first + 1);
        if (session.rowText(row, first, session.columns()) != std::string(count, ' ') ||
            session.rowForegrounds(row).substr(static_cast<std::size_t>(first - 1)) !=
                std::string(count, '?') ||
            session.rowBackgrounds(row).substr(static_cast<std::size_t>(first - 1)) !=
                std::string(count, '?')) {
            return false;
        }
    }
    return true;
}

void expectModesOff(PtySession& session, const std::string& name) {
    EXPECT_FALSE(session.showsAlternateScreen()) << name;
    EXPECT_FALSE(session.reportsMouse()) << name;
    EXPECT_FALSE(session.bracketsPastes()) << name;
    EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings())) << name;
    EXPECT_TRUE(session.cursorVisible()) << name;
}

struct WayOut {
    const char* name;
    const char* key; // or nullptr for the signal
    int signal;
    int status;
};

const WayOut waysOut[] = {
    {"x", "x", 0, 0},
    {"Escape", "\x1b", 0, 0},
    {"SIGTERM", nullptr, SIGTERM, 128 + SIGTERM},
    {"SIGINT", nullptr, SIGINT, 128 + SIGINT},
    {"SIGSEGV", nullptr, SIGSEGV, 128 + SIGSEGV},
};

TEST(TerminalScreen, TheShellsScreenComesBackAfterEveryWayOut) {
    for (const WayOut& way : waysOut) {
        SCOPED_TRACE(way.name);
        PtySession session = afterShellText("xterm-256color");
        ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }))
            << session.screenDump();
        EXPECT_TRUE(session.showsAlternateScreen());
        EXPECT_TRUE(session.reportsMouse());
        EXPECT_TRUE(session.bracketsPastes());
        EXPECT_TRUE(blankBesideAndBelow(session)) << session.screenDump();
        if (way.key != nullptr) {
            session.send(way.key);
        } else {
            session.sendSignal(way.signal);
        }
        EXPECT_EQ(session.waitForExit(), way.status) << session.screenDump();
        EXPECT_TRUE(showsShellText(session)) << session.screenDump();
        expectModesOff(session, way.name);
    }
}

TEST(TerminalScreen, AResizeBlanksWhatStandsBesideAndBelowThePcScreen) {
    PtySession session = afterShellText("xterm-256color");
    ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }));
    // Another program's text beside and below the screen, then a larger terminal.
    session.writeOver("\x1b[10;100Hbeside\x1b[30;5Hbelow");
    ASSERT_TRUE(session.waitFor([&] { return !blankBesideAndBelow(session); }));
    session.resize(wideRows + 5, wideColumns + 10);
    EXPECT_TRUE(session.waitFor([&] {
        return blankBesideAndBelow(session) && showsFirstPageAroundCreditBox(session) &&
               showsHintBar(session);
    })) << session.screenDump();
    // The page moved by a line in the terminal itself, and the line that came in, stay
    // within the PC screen's columns.
    session.click(12, 40, 5);
    EXPECT_TRUE(session.waitFor([&] { return showsPage(session, 4); })) << session.screenDump();
    session.send("\x1b[B");
    EXPECT_TRUE(session.waitFor([&] { return showsPage(session, 5); })) << session.screenDump();
    EXPECT_TRUE(blankBesideAndBelow(session)) << session.screenDump();
    session.send("x");
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_TRUE(session.rowText(1).starts_with("shell 1 ")) << session.screenDump();
}

// The Linux console has no alternate screen: what the shell left beside the PC screen is
// cleared at start, and on leaving the whole screen is cleared.
TEST(TerminalScreen, WithoutAnAlternateScreenTheRestIsClearedAtStart) {
    PtySession session = afterShellText("linux");
    ASSERT_TRUE(session.waitFor([&] {
        return showsFirstPageAroundCreditBox(session) && blankBesideAndBelow(session);
    })) << session.screenDump();
    EXPECT_FALSE(session.showsAlternateScreen());
    session.send("x");
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_TRUE(screenIsBlank(session)) << session.screenDump();
    expectModesOff(session, "linux");
}

} // namespace
} // namespace e2e

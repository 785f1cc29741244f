// The same screen on every kind of terminal that lectern can use, whatever colours it has.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

struct TerminalType {
    const char* term;
    // Empty for no COLORTERM.
    const char* colorTerm;
};

// xterm-direct is missing: the emulator misreads the colon form of direct colours that its
// entry uses.
constexpr TerminalType terminalTypes[] = {
    {"xterm-256color", ""},
    {"xterm-256color", "truecolor"},
    {"tmux-256color", ""},
    {"screen-256color", ""},
    {"xterm", ""},
    {"rxvt-unicode-256color", ""},
    {"alacritty", ""},
    {"foot", ""},
    {"xterm-kitty", ""},
    {"vte-256color", "truecolor"},
    {"st-256color", ""},
    {"putty-256color", ""},
    {"konsole-256color", ""},
};

TEST(TerminalTypes, ShowTheStartScreenInPcColoursAndLeaveCleanly) {
    for (const TerminalType& type : terminalTypes) {
        const std::string name = std::string(type.term) + " " + type.colorTerm;
        Launch launch;
        launch.environment["TERM"] = type.term;
        if (*type.colorTerm != '\0') {
            launch.environment["COLORTERM"] = type.colorTerm;
        }
        PtySession session(launch);
        EXPECT_TRUE(session.waitFor([&] {
            return showsFirstPageAroundCreditBox(session) && showsHintBar(session);
        })) << name
            << session.screenDump();
        session.send("x");
        EXPECT_EQ(session.waitForExit(), 0) << name;
        EXPECT_TRUE(screenIsBlank(session)) << name << session.screenDump();
        EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings())) << name;
    }
}

// Where the hint bar's first row stands on a terminal of any size: its row and its first
// column, or 0 and 0.
std::pair<int, int> hintBarPlace(const PtySession& session) {
    for (int row = 1; row <= session.rows(); ++row) {
        const std::string text = session.rowText(row);
        const std::size_t at = text.find(hintBarRow24());
        if (at != std::string::npos) {
            return {row, static_cast<int>(characterCount(text.substr(0, at))) + 1};
        }
    }
    return {0, 0};
}

TEST(TerminalTypes, LargerTerminalShowsThe80x25ScreenWhole) {
    Launch launch;
    launch.columns = 100;
    launch.rows = 30;
    PtySession session(launch);
    // The rows of the page above the credit box, and the hint bar, in their places.
    const auto showsScreen = [&] {
        const auto [barRow, column] = hintBarPlace(session);
        if (barRow < 24) {
            return false;
        }
        for (int line = 1; line < 20; ++line) {
            if (session.rowText(barRow - 24 + line, column, column + 79) != pageRow(line)) {
                return false;
            }
        }
        return session.rowText(barRow + 1, column, column + 79) == hintBarRow25();
    };
    EXPECT_TRUE(session.waitFor(showsScreen)) << session.screenDump();
    session.send("x");
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_TRUE(screenIsBlank(session)) << session.screenDump();
    EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()));
}

} // namespace
} // namespace e2e

// A terminal whose terminfo entry the host lacks, as on a server reached over ssh from a newer
// terminal: where its type is of a family that speaks xterm's or screen's control sequences,
// lectern runs on a description of its own, and says so once the terminal is restored.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"
#include "xtermKeys.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace e2e {
namespace {

struct MissingEntry {
    const char* term;
    const char* standIn;
};

// Types that no Debian package describes, of each family.
constexpr MissingEntry missingEntries[] = {
    {"xterm-ghostty", "xterm-256color"}, {"ghostty", "xterm-256color"},
    {"wezterm", "xterm-256color"},       {"rio", "xterm-256color"},
    {"contour", "xterm-256color"},       {"kitty-direct-new", "xterm-256color"},
    {"foot-extra", "xterm-256color"},    {"alacritty-new", "xterm-256color"},
    {"konsole-new", "xterm-256color"},   {"gnome-new", "xterm-256color"},
    {"vte-new", "xterm-256color"},       {"st-new", "xterm-256color"},
    {"screen-new", "screen-256color"},   {"tmux-new", "screen-256color"},
};

TEST(MissingEntry, AFamilysTypeRunsOnABuiltInDescriptionAndSaysWhichAfterwards) {
    for (const MissingEntry& missing : missingEntries) {
        SCOPED_TRACE(missing.term);
        Launch launch;
        launch.environment["TERM"] = missing.term;
        launch.captureErrors = true;
        PtySession session(launch);
        ASSERT_TRUE(session.waitFor([&] {
            return showsFirstPageAroundCreditBox(session) && showsHintBar(session);
        })) << session.screenDump();
        EXPECT_EQ(session.errors(), "") << "nothing is said while the viewer runs";
        // The keys as the terminal sends them, and as its entry would have them.
        session.send(xterm::pageDown);
        EXPECT_TRUE(session.waitFor([&] { return showsPage(session, 24); }))
            << session.screenDump();
        session.send(xterm::up);
        EXPECT_TRUE(session.waitFor([&] { return showsPage(session, 23); }))
            << session.screenDump();
        session.send(xterm::escape);
        EXPECT_EQ(session.waitForExit(), 0) << session.screenDump();
        EXPECT_TRUE(screenIsBlank(session)) << session.screenDump();
        EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()));

        const std::string& said = session.errors();
        EXPECT_NE(said.find(missing.term), std::string::npos) << said;
        EXPECT_NE(said.find(missing.standIn), std::string::npos) << said;
        EXPECT_NE(said.find("tic -x"), std::string::npos) << "how to install the real entry";
        for (std::size_t start = 0; start < said.size();) {
            const std::size_t end = std::min(said.find('\n', start), said.size());
            EXPECT_LE(end - start, 80u) << said;
            start = end + 1;
        }
    }
}

// Ctrl+C ends the run by its signal, with the terminal restored and the same words said.
TEST(MissingEntry, TheBuiltInDescriptionIsNamedWhenCtrlCEndsTheRunToo) {
    Launch launch;
    launch.environment["TERM"] = "xterm-ghostty";
    launch.captureErrors = true;
    PtySession session(launch);
    ASSERT_TRUE(session.waitFor([&] { return showsHintBar(session); })) << session.screenDump();
    session.send("\x03");
    EXPECT_EQ(session.waitForExit(), 128 + SIGINT);
    EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()));
    EXPECT_NE(session.errors().find("own description of xterm-256color"), std::string::npos)
        << session.errors();
}

// Where the entry is installed, nothing is said.
TEST(MissingEntry, AnInstalledEntryIsUsedWithoutAWord) {
    Launch launch;
    launch.environment["TERM"] = "xterm-kitty";
    launch.captureErrors = true;
    PtySession session(launch);
    ASSERT_TRUE(session.waitFor([&] { return showsHintBar(session); })) << session.screenDump();
    session.send("x");
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_EQ(session.errors(), "");
}

} // namespace
} // namespace e2e

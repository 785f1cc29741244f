// The session over a pseudo-terminal and a pipe for its output: the settings made raw and the
// modes turned on at start and after every resume, and all of it put back in reverse.
#include "terminal/session/session.h"
#include "ptyPair.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using terminal::Session;
using terminal::TerminalMode;

namespace {

const std::vector<TerminalMode> modes{
    {"screen+", "screen-"},
    {"", ""}, // a mode that the terminal lacks
    {"paste+", "paste-"},
    {"margins+", "margins-"},
};

class TerminalSession : public PtyPair {
  protected:
    Session session() const { return Session(pty, output[1], found, modes); }
};

} // namespace

TEST_F(TerminalSession, EnteringMakesTheSettingsRawAndTurnsTheModesOnInOrder) {
    Session terminal = session();
    EXPECT_EQ(terminal.enter(), "screen+paste+margins+");
    const termios raw = settings();
    EXPECT_FALSE(raw.c_lflag & (ECHO | ICANON | IEXTEN));
    EXPECT_TRUE(raw.c_lflag & ISIG);
    EXPECT_FALSE(raw.c_iflag & (IXON | ICRNL));
    EXPECT_FALSE(raw.c_oflag & OPOST);
    EXPECT_EQ(raw.c_cc[VMIN], 1);
    EXPECT_EQ(written(), "");
}

// What the frames change is added after the modes, and so undone before them.
TEST_F(TerminalSession, RestoringUndoesTheFixedListInReverseAndPutsTheSettingsBack) {
    Session terminal = session();
    terminal.enter();
    terminal::RestoreList& restore = terminal.restoreList();
    const terminal::RestoreList::Step attributes = restore.add("attributes;");
    restore.add("cursor;");
    restore.made(attributes);

    restore.restore(true);
    EXPECT_EQ(written(), "attributes;margins-paste-screen-");
    EXPECT_TRUE(settings().c_lflag & ECHO);
    EXPECT_TRUE(settings().c_lflag & ICANON);
    EXPECT_TRUE(settings().c_oflag & OPOST);
}

// A resume enters again: the settings put back at the end are those found at start, and each
// mode is turned off once.
TEST_F(TerminalSession, AfterAResumeTheSettingsFoundAtStartAreTheOnesPutBack) {
    Session terminal = session();
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(terminal.enter(), "screen+paste+margins+");
    }
    terminal.restoreList().restore(true);
    EXPECT_EQ(written(), "margins-paste-screen-");
    EXPECT_TRUE(settings().c_lflag & ECHO);

    terminal.enter();
    EXPECT_FALSE(settings().c_lflag & ECHO);
    terminal.restoreList().restore(true);
    EXPECT_EQ(written(), "margins-paste-screen-");
    EXPECT_TRUE(settings().c_lflag & ECHO);
}

TEST_F(TerminalSession, ATerminalWhoseOtherEndIsClosedHasHungUp) {
    const Session terminal = session();
    EXPECT_FALSE(terminal.hungUp());
    close(master);
    master = -1;
    EXPECT_TRUE(terminal.hungUp());
}

TEST_F(TerminalSession, TheSizeIsTheKernelsWhereItHasOne) {
    const winsize size{30, 100, 0, 0};
    ASSERT_EQ(ioctl(pty, TIOCSWINSZ, &size), 0);
    int width = 0;
    int height = 0;
    terminal::terminalSize(pty, width, height);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 30);
}

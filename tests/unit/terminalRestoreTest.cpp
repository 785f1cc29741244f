#include "terminal/restore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

std::string drain(int fd) {
    std::string text;
    char buffer[64];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

struct Pipe {
    int ends[2] = {-1, -1};
    Pipe() {
        EXPECT_EQ(pipe2(ends, O_NONBLOCK), 0);
        terminal::setRestoreOutput(ends[1]);
    }
    ~Pipe() {
        terminal::setRestoreOutput(1);
        close(ends[0]);
        close(ends[1]);
    }
};

// A pseudo-terminal in its own settings, echo on, and a raw form of them.
class TerminalRestoreOnPty : public ::testing::Test {
  protected:
    void SetUp() override {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        pty = open(ptsname(master), O_RDWR | O_NOCTTY);
        ASSERT_GE(pty, 0);
        ASSERT_EQ(tcgetattr(pty, &found), 0);
        ASSERT_TRUE(found.c_lflag & ECHO);
        raw = found;
        raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    }
    void TearDown() override {
        close(pty);
        close(master);
    }

    int master = -1;
    int pty = -1;
    termios found{};
    termios raw{};
};

} // namespace

TEST(TerminalRestore, StepsRunLatestFirstAndOnlyOnce) {
    static const char margins[] = "margins;";
    static const char cursor[] = "cursor;";
    const Pipe output;
    terminal::registerOutputUndo(margins);
    terminal::registerOutputUndo(cursor);
    terminal::registerOutputUndo(margins);
    terminal::restoreTerminal(true);
    EXPECT_EQ(drain(output.ends[0]), "cursor;margins;");

    terminal::restoreTerminal(true);
    EXPECT_EQ(drain(output.ends[0]), "");
}

TEST_F(TerminalRestoreOnPty, AGoneTerminalGetsItsSettingsBackButNoOutput) {
    static const char cursor[] = "cursor;";
    const Pipe output;
    terminal::registerSettingsUndo(pty, found);
    ASSERT_EQ(tcsetattr(pty, TCSANOW, &raw), 0);
    terminal::registerOutputUndo(cursor);

    terminal::restoreTerminal(false);
    termios after{};
    ASSERT_EQ(tcgetattr(pty, &after), 0);
    EXPECT_TRUE(after.c_lflag & ECHO);
    EXPECT_TRUE(after.c_lflag & ICANON);
    EXPECT_EQ(drain(output.ends[0]), "");
}

// A resume makes raw mode again and registers the settings to put back again: the ones
// found at start must stay the ones restored, and the steps must not pile up.
TEST_F(TerminalRestoreOnPty, SettingsRegisteredAgainKeepTheFirstOnes) {
    // More rounds than there is room for steps.
    for (int round = 0; round < 40; ++round) {
        terminal::registerSettingsUndo(pty, round == 0 ? found : raw);
        ASSERT_EQ(tcsetattr(pty, TCSANOW, &raw), 0);
    }
    static const char cursor[] = "cursor;";
    const Pipe output;
    terminal::registerOutputUndo(cursor);

    terminal::restoreTerminal(true);
    termios after{};
    ASSERT_EQ(tcgetattr(pty, &after), 0);
    EXPECT_TRUE(after.c_lflag & ECHO);
    EXPECT_TRUE(after.c_lflag & ICANON);
    // The output step still found room.
    EXPECT_EQ(drain(output.ends[0]), "cursor;");
}

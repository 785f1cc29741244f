// Putting the terminal back: the changes marked as made are undone from the last in the list
// to the first, every one of them however many, once, and the same way from a fatal signal.
#include "ptyPair.h"
#include "terminal/session/restore.h"

#include <gtest/gtest.h>
#include <string>

using terminal::RestoreList;

namespace {

class TerminalRestore : public PtyPair {
  protected:
    RestoreList list() const { return RestoreList(output[1], pty, found); }
};

} // namespace

TEST_F(TerminalRestore, StepsMadeAreUndoneLastFirstAndOnlyOnce) {
    RestoreList restore = list();
    const RestoreList::Step screen = restore.add("screen;");
    restore.add("mouse;");
    const RestoreList::Step cursor = restore.add("cursor;");
    restore.made(cursor);
    restore.made(screen);
    restore.made(cursor);
    EXPECT_EQ(restore.undoBytes(), "cursor;screen;");

    restore.restore(true);
    EXPECT_EQ(written(), "cursor;screen;");
    restore.restore(true);
    EXPECT_EQ(written(), "");
}

TEST_F(TerminalRestore, MoreThanSixteenStepsAreAllRestored) {
    RestoreList restore = list();
    std::string expected;
    for (int step = 0; step < 40; ++step) {
        const std::string undo = "step " + std::to_string(step) + ";";
        restore.made(restore.add(undo));
        expected.insert(0, undo);
    }
    restore.restore(true);
    EXPECT_EQ(written(), expected);
}

TEST_F(TerminalRestore, AFatalSignalWritesTheSameBytesAndPutsTheSettingsBack) {
    for (const bool fromSignal : {false, true}) {
        SCOPED_TRACE(fromSignal ? "from a signal" : "at exit");
        RestoreList restore = list();
        const RestoreList::Step margins = restore.add("margins;");
        const RestoreList::Step region = restore.add("region;");
        restore.made(margins);
        restore.made(region);
        // The terminal grew: the region is set back to its new height.
        restore.setUndo(region, "whole region of 40 rows;");
        termios raw = found;
        raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
        ASSERT_EQ(tcsetattr(pty, TCSANOW, &raw), 0);
        restore.settingsMade();

        if (fromSignal) {
            restore.restoreFromSignal();
        } else {
            restore.restore(true);
        }
        EXPECT_EQ(written(), "whole region of 40 rows;margins;");
        EXPECT_TRUE(settings().c_lflag & ECHO);
        EXPECT_TRUE(settings().c_lflag & ICANON);
    }
}

TEST_F(TerminalRestore, AGoneTerminalGetsItsSettingsBackButNoOutput) {
    RestoreList restore = list();
    restore.made(restore.add("cursor;"));
    termios raw = found;
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    ASSERT_EQ(tcsetattr(pty, TCSANOW, &raw), 0);
    restore.settingsMade();

    restore.restore(false);
    EXPECT_TRUE(settings().c_lflag & ECHO);
    EXPECT_TRUE(settings().c_lflag & ICANON);
    EXPECT_EQ(written(), "");
}

// Settings never changed are not put back: the terminal may have been given others since.
TEST_F(TerminalRestore, SettingsNotChangedAreLeftAsTheyAre) {
    RestoreList restore = list();
    termios changedElsewhere = found;
    changedElsewhere.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ASSERT_EQ(tcsetattr(pty, TCSANOW, &changedElsewhere), 0);

    restore.restore(true);
    EXPECT_FALSE(settings().c_lflag & ECHO);
}

// The emulated terminal fed directly, as the frame fuzzer feeds it: how it takes its bytes
// and the modes that libvterm alone would take wrongly.
#include "pty/emulatedScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pty {
namespace {

// The whole row with its blank cells, so expected rows are padded to the full width of the screen.
std::string rowOf(const EmulatedScreen& screen, int row) {
    return textOf(screen.cells(row, 1, screen.columns()));
}

struct FeedCase {
    const char* name;
    FeedSettings settings;
    std::string bytes;
    std::vector<std::string> rows;
};

// The rows are those of a screen of 2 by 6. After "ab" a bare line feed goes down but stays in
// column 3, which is where "cd" then starts. In the last case 0xC3 without its top bit is 0x43, a
// C, and 0xA9 is 0x29, a closing parenthesis.
const FeedCase feedCases[] = {
    {"a line feed alone keeps the column", {}, "ab\ncd", {"ab    ", "  cd  "}},
    {"a line feed after the tty's return starts the row",
     {.newLinesTranslated = true},
     "ab\ncd",
     {"ab    ", "cd    "}},
    {"a return already there is kept",
     {.newLinesTranslated = true},
     "ab\r\ncd",
     {"ab    ", "cd    "}},
    {"UTF-8 takes two bytes for one character", {}, "\xc3\xa9!", {"é!    ", "      "}},
    // libvterm's upper set is ASCII again, so each byte shows as its low seven bits.
    {"a byte a character", {.utf8 = false}, "\xc3\xa9!", {"C)!   ", "      "}},
};

TEST(EmulatedScreen, TakesItsBytesAsItsFeedSettingsSay) {
    for (const FeedCase& feedCase : feedCases) {
        SCOPED_TRACE(feedCase.name);
        // A new screen for each case, so no text or cursor position carries over from the one
        // before.
        EmulatedScreen screen(2, 6, BoldColours::asSent, {}, feedCase.settings);
        screen.feed(feedCase.bytes);
        EXPECT_EQ(rowOf(screen, 1), feedCase.rows[0]);
        EXPECT_EQ(rowOf(screen, 2), feedCase.rows[1]);
    }
}

TEST(EmulatedScreen, TakesEveryModeOfASequenceThatSetsSeveral) {
    EmulatedScreen screen(2, 6, BoldColours::asSent);
    // One sequence sets three private modes: 1000 is mouse reporting, 1049 the alternate screen
    // and 25 the cursor. The final h sets them and the l further down resets them, so a reader
    // that stopped at the first number would miss the others.
    screen.feed("\x1b[?1000;1049;25h");
    EXPECT_TRUE(screen.reportsMouse());
    EXPECT_TRUE(screen.showsAlternateScreen());
    screen.feed("\x1b[?1000;1049;25l");
    EXPECT_FALSE(screen.reportsMouse());
    EXPECT_FALSE(screen.showsAlternateScreen());
    EXPECT_FALSE(screen.cursorVisible());
}

TEST(EmulatedScreen, TakesAModeSequenceCutBetweenTwoFeeds) {
    // The cuts fall before the escape, after it, after the bracket, inside 1000 and just before
    // the semicolon.
    for (const std::size_t cut : {1u, 2u, 3u, 5u, 8u}) {
        SCOPED_TRACE(cut);
        const std::string bytes = "x\x1b[?1000;1049hy";
        EmulatedScreen screen(2, 6, BoldColours::asSent);
        screen.feed(bytes.substr(0, cut));
        screen.feed(bytes.substr(cut));
        EXPECT_TRUE(screen.reportsMouse());
        EXPECT_TRUE(screen.showsAlternateScreen());
        // The x went to the main screen and moved the cursor to column 2. The switch shows a
        // cleared screen but keeps the cursor's place, so the y lands in column 2.
        EXPECT_EQ(rowOf(screen, 1), " y    ") << "the alternate screen shows only what follows";
    }
}

} // namespace
} // namespace pty

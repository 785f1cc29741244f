// A locale that is not UTF-8: the boxes through the terminal's line-drawing set, or in
// ASCII where it has none, the other glyphs in ASCII, and never a byte that such a
// terminal would show as garbage.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>

namespace e2e {
namespace {

// Where the credit box of the first page has its top left corner.
constexpr int boxTop = 20;
constexpr int boxLeft = 25;
// The up arrow of the hint bar, between brackets.
constexpr int arrowRow = 25;
constexpr int arrowColumn = 3;

struct GlyphCase {
    const char* name;
    Environment changes;
    bool utf8;
    // The box's corner, top edge and left edge, and the up arrow, as the screen shows them.
    const char* corner;
    const char* edge;
    const char* side;
    const char* arrow;
};

const GlyphCase glyphCases[] = {
    {"UTF-8: the double lines themselves", {}, true, "\u2554", "\u2550", "\u2551", "\u2191"},
    // The line-drawing set has single lines only: the nearest form of each.
    {"LANG=C", {{"LANG", "C"}}, false, "\u250c", "\u2500", "\u2502", "^"},
    {"LC_ALL=POSIX over a UTF-8 LANG",
     {{"LC_ALL", "POSIX"}},
     false,
     "\u250c",
     "\u2500",
     "\u2502",
     "^"},
    // Their line drawing is the set that Shift Out selects: only enacs puts it there.
    {"LANG=C on screen",
     {{"LANG", "C"}, {"TERM", "screen-256color"}},
     false,
     "\u250c",
     "\u2500",
     "\u2502",
     "^"},
    {"LANG=C on tmux",
     {{"LANG", "C"}, {"TERM", "tmux-256color"}},
     false,
     "\u250c",
     "\u2500",
     "\u2502",
     "^"},
    {"LANG=C on the Linux console",
     {{"LANG", "C"}, {"TERM", "linux"}},
     false,
     "\u250c",
     "\u2500",
     "\u2502",
     "^"},
    {"LANG=C on a terminal without line drawing",
     {{"LANG", "C"}, {"TERM", "ansi-mini"}},
     false,
     "+",
     "-",
     "|",
     "^"},
};

TEST(LocaleGlyphs, BoxesAndArrowsTakeTheFormsTheTerminalCanShow) {
    for (const GlyphCase& glyphCase : glyphCases) {
        Launch launch;
        for (const auto& [name, value] : glyphCase.changes) {
            launch.environment[name] = value;
        }
        PtySession session(launch);
        EXPECT_TRUE(session.waitFor([&] {
            return session.rowText(boxTop, boxLeft, boxLeft) == glyphCase.corner &&
                   session.rowText(arrowRow, arrowColumn, arrowColumn) == glyphCase.arrow;
        })) << glyphCase.name
            << session.screenDump();
        EXPECT_EQ(session.rowText(boxTop, boxLeft + 1, boxLeft + 1), glyphCase.edge)
            << glyphCase.name;
        EXPECT_EQ(session.rowText(boxTop + 1, boxLeft, boxLeft), glyphCase.side) << glyphCase.name;
        // The document's own text is ASCII and reads the same everywhere.
        EXPECT_EQ(session.rowText(1), pageRow(1)) << glyphCase.name;
        const std::string& bytes = session.bytes();
        const bool anyHighByte = std::any_of(bytes.begin(), bytes.end(), [](char byte) {
            return static_cast<unsigned char>(byte) >= 0x80;
        });
        EXPECT_EQ(anyHighByte, glyphCase.utf8) << glyphCase.name;
    }
}

// Another program run while the viewer is stopped may leave other sets designated and Shift
// Out in force: the line drawing comes back when the viewer draws again.
TEST(LocaleGlyphs, LineDrawingComesBackAfterAnotherProgramChangedTheSets) {
    Launch launch;
    launch.environment["LANG"] = "C";
    launch.environment["TERM"] = "screen-256color";
    PtySession session(launch);
    const auto showsBoxAndPage = [&] {
        return session.rowText(boxTop, boxLeft, boxLeft) == "\u250c" &&
               session.rowText(1) == pageRow(1);
    };
    ASSERT_TRUE(session.waitFor(showsBoxAndPage)) << session.screenDump();

    session.send("\x1a");
    ASSERT_TRUE(session.waitFor([&] { return session.processState() == 'T'; }));
    session.writeOver("\x1b[2J\x1b(0\x1b)B\x0e");
    ASSERT_TRUE(session.waitFor(
        [&] { return session.rowText(1).find_first_not_of(' ') == std::string::npos; }));
    session.sendSignal(SIGCONT);
    EXPECT_TRUE(session.waitFor(showsBoxAndPage)) << session.screenDump();
    session.send("x");
    EXPECT_EQ(session.waitForExit(), 0);
}

} // namespace
} // namespace e2e

// The PC colours on terminals of every colour depth: eight colours with bright text as
// bold, sixteen, the exact palette where the terminal says it takes it, and none at all when
// NO_COLOR asks for that.
#include "ptyHarness.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// A page cell, light grey on blue, and a highlighted letter of the hint bar, white on black.
constexpr int pageRow = 1;
constexpr int pageColumn = 2;
constexpr int hintRow = 24;
constexpr int hintColumn = 7;

struct ColourModeCase {
    const char* name;
    Environment changes;
    // As the terminal shows them, -1 for its default colours.
    int pageForeground;
    int pageBackground;
    int hintForeground;
    int hintBackground;
    bool hintBold;
    bool direct;
};

const ColourModeCase colourModeCases[] = {
    // The emulator, as xterm does, shows bold text of a dark colour in the bright one.
    {"xterm: eight colours, bright as bold", {{"TERM", "xterm"}}, 7, 1, 15, 0, true, false},
    {"linux: eight colours, bright as bold", {{"TERM", "linux"}}, 7, 1, 15, 0, true, false},
    {"xterm-256color: sixteen colours", {}, 7, 1, 15, 0, false, false},
    {"COLORTERM=truecolor: the exact palette",
     {{"COLORTERM", "truecolor"}},
     7,
     1,
     15,
     0,
     false,
     true},
    {"COLORTERM=24bit: the exact palette", {{"COLORTERM", "24bit"}}, 7, 1, 15, 0, false, true},
    {"NO_COLOR=1: default colours, bright as bold",
     {{"NO_COLOR", "1"}, {"COLORTERM", "truecolor"}},
     -1,
     -1,
     -1,
     -1,
     true,
     false},
    {"an empty NO_COLOR asks for nothing", {{"NO_COLOR", ""}}, 7, 1, 15, 0, false, false},
};

TEST(ColourModes, ThePageAndTheHintBarInTheTerminalsOwnColours) {
    for (const ColourModeCase& modeCase : colourModeCases) {
        Launch launch;
        for (const auto& [name, value] : modeCase.changes) {
            launch.environment[name] = value;
        }
        PtySession session(launch);
        EXPECT_TRUE(session.waitFor([&] {
            return session.rowText(hintRow).starts_with(" [F1]=Help") &&
                   session.rowText(1).find_first_not_of(' ') != std::string::npos;
        })) << modeCase.name
            << session.screenDump();
        EXPECT_EQ(session.foreground(pageRow, pageColumn), modeCase.pageForeground)
            << modeCase.name;
        EXPECT_EQ(session.background(pageRow, pageColumn), modeCase.pageBackground)
            << modeCase.name;
        EXPECT_FALSE(session.bold(pageRow, pageColumn)) << modeCase.name;
        EXPECT_EQ(session.foreground(hintRow, hintColumn), modeCase.hintForeground)
            << modeCase.name;
        EXPECT_EQ(session.background(hintRow, hintColumn), modeCase.hintBackground)
            << modeCase.name;
        EXPECT_EQ(session.bold(hintRow, hintColumn), modeCase.hintBold) << modeCase.name;
        EXPECT_EQ(session.directColour(pageRow, pageColumn), modeCase.direct) << modeCase.name;
        EXPECT_EQ(session.directColour(hintRow, hintColumn), modeCase.direct) << modeCase.name;
    }
}

TEST(ColourModes, NoColourSendsNoColourAtAll) {
    Launch launch;
    launch.environment["NO_COLOR"] = "1";
    PtySession session(launch);
    ASSERT_TRUE(session.waitFor([&] { return session.rowText(hintRow).starts_with(" [F1]"); }));
    // Every cell, boxes and hint bar too, in the terminal's default colours.
    const std::string unknown(80, '?');
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(session.rowForegrounds(row), unknown) << row << session.screenDump();
        EXPECT_EQ(session.rowBackgrounds(row), unknown) << row;
    }
}

} // namespace
} // namespace e2e

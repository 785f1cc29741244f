// The screen model tells its backend when it scrolls, so that the terminal's rows are moved
// or sent again: a line break or a write past the bottom row.
#include "console/console.h"
#include "console/testBackend.h"

#include <gtest/gtest.h>
#include <string>

TEST(ConsoleScroll, TheBackendIsToldOfEveryScrollOfTheScreen) {
    struct Case {
        const char* what;
        int row;
        int column;
        std::string text;
        bool lineBreak;
        std::size_t scrolls;
    };
    const Case cases[] = {
        {"a line break on the bottom row", 25, 1, "last", true, 1},
        {"a write past column 80 of the bottom row", 25, 79, "abc", false, 1},
        {"a write that fills the bottom row", 25, 71, "0123456789", false, 0},
        {"a line break above the bottom row", 24, 1, "next", true, 0},
        {"a line break past a write that wrapped on the bottom row", 25, 80, "ab", true, 2},
    };
    for (const Case& c : cases) {
        testBackend::install();
        console::locate(1, 1);
        console::writeText("top");
        console::locate(c.row, c.column);
        if (c.lineBreak) {
            console::writeLine(c.text);
        } else {
            console::writeText(c.text);
        }
        EXPECT_EQ(testBackend::scrolls(), c.scrolls) << c.what;
        EXPECT_EQ(testBackend::rowText(1).substr(0, 3) == "top", c.scrolls == 0) << c.what;
    }
}

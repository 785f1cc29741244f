/*
 * Checks how screen codes become UTF-8 text, first for plain strings and then for the top rows of
 * a screen.
 */
#include "web/readText.h"
#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sets the codes alone and leaves the colours. It does not wrap, so the codes must fit between
// column and the row's end.
void writeAt(console::Screen& screen, int row, int column, const std::string& codes) {
    for (const char code : codes) {
        screen.at(row, column++).code = static_cast<std::uint8_t>(code);
    }
}

TEST(ReadText, CodesBecomeTheirCharactersAndALineFeedEndsALine) {
    EXPECT_EQ(readText::utf8Of("\xC9\xCD\xBB \x18\x19"), "╔═╗ ↑↓");
    EXPECT_EQ(readText::utf8Of("one\ntwo"), "one\ntwo");
    EXPECT_EQ(readText::utf8Of(std::string("a\0b", 3)), "a b");
}

TEST(ReadText, TopRowsAreReadWithoutTheBlanksAtTheirEnds) {
    console::Screen screen;
    // A page row: a space, the line, then cells of code 0.
    writeAt(screen, 1, 1, " first" + std::string(74, '\0'));
    writeAt(screen, 3, 1, std::string(80, '\0'));
    writeAt(screen, 3, 40, "\xBA middle \xBA");
    writeAt(screen, 4, 1, "below the rows read");
    // Row 2 was never written and gives an empty line; the 39 cells of code 0 before column 40
    // become spaces, while those after the box are dropped.
    EXPECT_EQ(readText::topRowsOf(screen, 3), " first\n\n" + std::string(39, ' ') + "║ middle ║");
    EXPECT_EQ(readText::topRowsOf(screen, 1), " first");
}

} // namespace

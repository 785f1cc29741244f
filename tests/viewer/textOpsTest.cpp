/*
 * Pins down the edge cases of the viewer's three string helpers.
 */
#include "viewer/textOps.h"

#include <gtest/gtest.h>

TEST(TextOps, LowerCaseFoldsOnlyAsciiCapitals) {
    // The last four characters stand just outside A to Z and a to z, so a range one too wide would
    // change them.
    EXPECT_EQ(lowerCase("ORDER Form \x8e\x80 @[`{"), "order form \x8e\x80 @[`{");
    EXPECT_EQ(lowerCase(std::string("\0Q", 2)), std::string("\0q", 2));
}

TEST(TextOps, TrimRemovesOnlyTrailingSpaces) {
    EXPECT_EQ(trimTrailingSpaces("  a b  "), "  a b");
    EXPECT_EQ(trimTrailingSpaces("    "), "");
    EXPECT_EQ(trimTrailingSpaces("a\t"), "a\t");
}

TEST(TextOps, FindPositionIsOneBasedAndZeroWhenAbsent) {
    struct Case {
        const char* text;
        const char* pattern;
        int position;
    };
    // An empty pattern is found at 1 in a text that has characters, but an empty text gives 0 even
    // for an empty pattern.
    const Case cases[] = {
        {"order form", "form", 7},
        {"order form", "order", 1},
        {"order", "orders", 0},
        {"abc", "", 1},
        {"", "", 0},
        {"", "a", 0},
        {"aaa", "aa", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findPosition(c.text, c.pattern), c.position) << c.text << " / " << c.pattern;
    }
}

/*
 * Runs a table of locale names through namesUtf8 and compares each answer with the one expected,
 * naming the locale on a mismatch.
 */
#include "terminal/session/localeCharset.h"

#include <gtest/gtest.h>

TEST(LocaleCharset, OnlyAUtf8CharsetInTheNameIsUtf8) {
    struct Case {
        const char* locale;
        bool utf8;
    };
    // Case and the hyphen don't matter, but the whole charset between dot and @ must match:
    // "UTF-8x" fails on its tail, "xx.@utf8" because its charset is empty.
    const Case cases[] = {
        {"C.UTF-8", true},       {"en_GB.UTF-8", true},
        {"de_DE.utf8", true},    {"sr_RS.UTF-8@latin", true},
        {"ja_JP.Utf-8", true},   {"C", false},
        {"POSIX", false},        {"", false},
        {"en_US", false},        {"en_US.ISO-8859-1", false},
        {"ja_JP.eucJP", false},  {"ru_RU.KOI8-R", false},
        {"en_US.UTF-16", false}, {"en_US.UTF-8x", false},
        {"en_US.UTF", false},    {"de_DE@euro", false},
        {"xx.@utf8", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terminal::namesUtf8(c.locale), c.utf8) << c.locale;
    }
}

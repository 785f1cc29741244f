// The terminfo loader that the terminal tests, the fuzzers and the benchmarks load their
// entries with.
#include "pty/terminfoEntry.h"

#include <gtest/gtest.h>

namespace pty {
namespace {

TEST(TerminfoEntry, LoadsEachEntryByNameInPlaceOfTheOneBefore) {
    ASSERT_TRUE(loadTerminfoEntry("xterm-256color"));
    EXPECT_EQ(terminfoString("smcup"), "\x1b[?1049h\x1b[22;0;0t");
    ASSERT_TRUE(loadTerminfoEntry("vt100"));
    EXPECT_EQ(terminfoString("smcup"), "") << "vt100 has no alternate screen";
    EXPECT_EQ(terminfoString("cols"), "") << "a number, not a string";
    EXPECT_EQ(terminfoString("noSuchCapability"), "");
    releaseTerminfoEntry();
}

TEST(TerminfoEntry, SaysWhenThereIsNoSuchEntry) {
    EXPECT_FALSE(loadTerminfoEntry("no-such-terminal"));
    EXPECT_EQ(terminfoString("cup"), "") << "no entry is loaded";
    EXPECT_TRUE(loadTerminfoEntry("xterm"));
    EXPECT_NE(terminfoString("cup"), "");
    releaseTerminfoEntry();
    EXPECT_EQ(terminfoString("cup"), "") << "released";
}

} // namespace
} // namespace pty

#include "bench/cursorKeyMode.h"
#include "bench/statistics.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

struct ModeCase {
    std::string_view output;
    bool application;
};

// Whether the keys would be sent in application form after the program wrote output.
constexpr ModeCase modeCases[] = {
    {"", false},
    {"\x1b[?1h\x1b=", true},                // smkx as xterm-256color has it
    {"\x1b[?1h\x1b[?1l", false},            // rmkx after smkx
    {"\x1b[?1049;1h", true},                // among other private modes
    {"\x1b[?1049h", false},                 // not mode 1
    {"\x1b[?12h", false},                   // nor mode 12
    {"\x1b[1h", false},                     // an ANSI mode, not the private one
    {"\x1b[?1h\033c", false},               // a full reset
    {"\x1b[?1h\x1b[!p", false},             // a soft reset
    {"\x1b[?1h\x1b[2J\x1b[1;1Htext", true}, // other sequences leave it
    {"\x1b\x1b[?1h", true},                 // a stray escape before it
};

TEST(CursorKeyMode, FollowsTheOutput) {
    for (const ModeCase& c : modeCases) {
        bench::CursorKeyMode mode;
        mode.scan(c.output);
        EXPECT_EQ(mode.application(), c.application) << testing::PrintToString(c.output);
    }
}

TEST(CursorKeyMode, FindsASequenceSplitAcrossReads) {
    const std::string_view smkx = "\x1b[?1h";
    for (std::size_t split = 1; split < smkx.size(); ++split) {
        bench::CursorKeyMode mode;
        mode.scan(smkx.substr(0, split));
        EXPECT_FALSE(mode.application());
        mode.scan(smkx.substr(split));
        EXPECT_TRUE(mode.application()) << "split at " << split;
    }
}

TEST(Percentile, TakesTheNearestRank) {
    std::vector<double> samples;
    for (int i = 20; i >= 1; --i) {
        samples.push_back(i);
    }
    EXPECT_EQ(bench::percentile(samples, 0.95), 19);
    EXPECT_EQ(bench::percentile(samples, 1.0), 20);
    EXPECT_EQ(bench::median(samples), 10);
    EXPECT_EQ(bench::median({7}), 7);
    EXPECT_EQ(bench::median({}), 0);
}

} // namespace

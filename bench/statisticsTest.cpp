/*
 * Checks nearest-rank percentiles on samples in descending order, where 0.95 of 20 gives rank 19,
 * and on one sample and none.
 */
#include "bench/statistics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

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

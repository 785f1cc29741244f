// What the encoder works out on whole sets of columns, against the columns one by one: the
// count, which on x86-64 is worked out without the processor's own instruction, and the set
// moved along the row.
#include "terminal/columnSet.h"

#include <gtest/gtest.h>

#include <random>

using console::columnCount;
using terminal::ColumnSet;

namespace {

int columnsOneByOne(const ColumnSet& set) {
    int columns = 0;
    for (int column = 1; column <= columnCount; ++column) {
        columns += set.has(column) ? 1 : 0;
    }
    return columns;
}

} // namespace

TEST(ColumnSet, CountIsTheNumberOfItsColumns) {
    const ColumnSet edges[] = {
        ColumnSet{},
        ColumnSet::range(1, columnCount),
        ColumnSet::range(1, 64),
        ColumnSet::range(64, 65),
        ColumnSet::range(65, columnCount),
        ColumnSet::range(80, 80),
        ColumnSet::ofWords(0x8000000000000001, 0xffff),
    };
    for (const ColumnSet& set : edges) {
        EXPECT_EQ(set.count(), columnsOneByOne(set));
    }
    std::mt19937_64 random(20270106);
    for (int round = 0; round < 500; ++round) {
        // Sparse, dense and even sets alike.
        const std::uint64_t low = random() & random();
        const std::uint64_t high = random() | random();
        const ColumnSet set = ColumnSet::ofWords(round % 2 == 0 ? low : ~low, high);
        ASSERT_EQ(set.count(), columnsOneByOne(set)) << "round " << round;
    }
}

TEST(ColumnSet, MovedTakesEachColumnAlongAndDropsThosePastTheEnds) {
    std::mt19937_64 random(20270108);
    for (const int by :
         {0, 1, -1, 2, -2, 15, -15, 16, -16, 63, -63, 64, -64, 65, -65, 79, -79, 80, -80}) {
        for (int round = 0; round < 20; ++round) {
            const ColumnSet set = ColumnSet::ofWords(random(), random());
            ColumnSet expected;
            for (int column = 1; column <= columnCount; ++column) {
                const int to = column + by;
                if (set.has(column) && to >= 1 && to <= columnCount) {
                    expected.add(to);
                }
            }
            ASSERT_EQ(set.moved(by), expected) << "by " << by << ", round " << round;
        }
    }
}

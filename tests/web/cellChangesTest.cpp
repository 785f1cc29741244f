/*
 * Compares pairs of screens through collectChanges and checks which cells are reported, in what
 * order and in what form.
 */
#include "web/cellChanges.h"

#include <gtest/gtest.h>

using cellChanges::CellChange;

namespace {

std::vector<CellChange> changesBetween(const console::Screen& shown, const console::Screen& now) {
    std::vector<CellChange> changes;
    cellChanges::collectChanges(shown, now, changes);
    return changes;
}

} // namespace

TEST(CellChanges, AScreenAsShownHasNoChanges) {
    console::Screen screen;
    screen.at(12, 40) = {'A', 14, 1};
    EXPECT_TRUE(changesBetween(screen, screen).empty());
}

TEST(CellChanges, EachChangedCellComesOnceWithItsPlaceCharacterAndColours) {
    const console::Screen shown;
    console::Screen now;
    now.at(1, 1) = {'A', 15, 1};
    now.at(1, 2) = {32, 7, 0}; // as shown
    now.at(2, 1) = {32, 7, 4}; // a background alone
    now.at(25, 80) = {0xC9, 7, 0};
    // A change holds the cell's index from 0, its character and a colour byte with the background
    // in the high digit: row 25, column 80 is 24 * 80 + 79 = 1999, and 7 on 4 is 0x47.
    const std::vector<CellChange> expected{
        {0, u'A', 0x1f},
        {80, u' ', 0x47},
        {1999, u'╔', 0x07},
    };
    EXPECT_EQ(changesBetween(shown, now), expected);
}

TEST(CellChanges, AnEmptyCellLooksLikeASpace) {
    console::Screen shown;
    console::Screen now;
    now.at(3, 5) = {0, 7, 0};
    EXPECT_TRUE(changesBetween(shown, now).empty());

    now.at(3, 5) = {0, 7, 1};
    const std::vector<CellChange> expected{{2 * 80 + 4, u' ', 0x17}};
    EXPECT_EQ(changesBetween(shown, now), expected);

    // Only the codes differ now, 0 against 32, in equal colours, so there is nothing to redraw.
    shown.at(3, 5) = {0, 7, 1};
    now.at(3, 5) = {32, 7, 1};
    EXPECT_TRUE(changesBetween(shown, now).empty());
}

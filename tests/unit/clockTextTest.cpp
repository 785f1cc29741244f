/*
 * Checks that console::clockTextAt rounds to the nearest second, a half going up, and carries past
 * midnight to 00:00:00.
 */
#include "console/clockText.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

using namespace std::chrono;

TEST(TerminalClock, SecondsAreRoundedAndCarryIntoMinutesAndHours) {
    // The expected texts are in UTC, so the zone is fixed; tzset makes the C library read it.
    setenv("TZ", "UTC", 1);
    tzset();
    const system_clock::time_point day = system_clock::time_point{} + days(19737);
    struct Case {
        milliseconds sinceMidnight;
        const char* text;
    };
    const Case cases[] = {
        {hours(12) + minutes(34) + seconds(56) + milliseconds(499), "12:34:56"},
        {hours(12) + minutes(34) + seconds(56) + milliseconds(500), "12:34:57"},
        {hours(9) + minutes(59) + seconds(59) + milliseconds(700), "10:00:00"},
        {hours(23) + minutes(59) + seconds(59) + milliseconds(500), "00:00:00"},
        {milliseconds(0), "00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(console::clockTextAt(day + c.sinceMidnight), c.text);
    }
}

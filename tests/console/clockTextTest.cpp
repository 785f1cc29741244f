/*
 * Checks the text that LocalClock gives for chosen moments, in UTC and in a zone with summer time.
 * Each case is an offset from midnight UTC, and the cases of one call share a clock, so their
 * order matters: an answer may not be spoilt by what was asked before it.
 */
#include "console/clockText.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

// Asks one clock the moments in turn, as the backend asks it one key after another.
void expectTimes(const char* zone, system_clock::time_point day,
                 std::initializer_list<std::pair<milliseconds, const char*>> cases) {
    // The zone belongs to the whole process and stays set afterwards, so each call sets its own.
    setenv("TZ", zone, 1);
    // localtime_r need not read TZ again by itself, so the change is applied here, before the
    // clock exists.
    tzset();
    console::LocalClock clock;
    for (const auto& [sinceMidnight, text] : cases) {
        EXPECT_EQ(clock.textAt(day + sinceMidnight), text) << zone << " " << text;
    }
}

// Midnight UTC on 15 January 2024, counted in days from the epoch.
const system_clock::time_point someDay = system_clock::time_point{} + days(19737);

} // namespace

// Half a second rounds up: 56.499 stays at 56 and 56.500 becomes 57. At 23:59:59.500 the carry
// runs through to midnight of the next day.
TEST(LocalClock, SecondsAreRoundedAndCarryIntoMinutesAndHours) {
    expectTimes("UTC", someDay,
                {
                    {hours(12) + minutes(34) + seconds(56) + milliseconds(499), "12:34:56"},
                    {hours(12) + minutes(34) + seconds(56) + milliseconds(500), "12:34:57"},
                    {hours(12) + minutes(34) + seconds(59) + milliseconds(600), "12:35:00"},
                    {hours(9) + minutes(59) + seconds(59) + milliseconds(700), "10:00:00"},
                    {hours(23) + minutes(59) + seconds(59) + milliseconds(500), "00:00:00"},
                    {milliseconds(0), "00:00:00"},
                });
}

// The last case steps back from 07:06 to 07:05, so a minute remembered from the case before must
// not be reused in either direction.
TEST(LocalClock, AMinuteWorkedOutOnceKeepsItsHourAndMinute) {
    expectTimes("UTC", someDay,
                {
                    {hours(7) + minutes(5) + seconds(1), "07:05:01"},
                    {hours(7) + minutes(5) + seconds(42), "07:05:42"},
                    {hours(7) + minutes(5) + seconds(59), "07:05:59"},
                    {hours(7) + minutes(6), "07:06:00"},
                    {hours(7) + minutes(5) + seconds(30), "07:05:30"},
                });
}

// A zone given by its rule, so that no time zone database is needed: Central European Time,
// whose clocks go from 02:00 to 03:00 on 31 March 2024 (01:00 UTC) and back from 03:00 to
// 02:00 on 27 October (01:00 UTC).
TEST(LocalClock, TheOffsetChangesAtTheMinuteWhereTheZoneChangesIt) {
    // The sign in a TZ rule is what is added to local time to reach UTC, so CET-1 is one hour
    // ahead of it.
    const char* centralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
    const system_clock::time_point spring = system_clock::time_point{} + days(19813);
    expectTimes(centralEurope, spring,
                {
                    {minutes(59) + seconds(58), "01:59:58"},
                    {minutes(59) + seconds(59), "01:59:59"},
                    {hours(1), "03:00:00"},
                    {hours(1) + seconds(1), "03:00:01"},
                });
    // At 00:59:59 UTC the offset is still two hours, giving 02:59:59; one second later it is one
    // hour, giving 02:00:00.
    const system_clock::time_point autumn = system_clock::time_point{} + days(20023);
    expectTimes(centralEurope, autumn,
                {
                    {minutes(59) + seconds(59), "02:59:59"},
                    {hours(1), "02:00:00"},
                });
}

/*
 * Formats a time of day from a cached local minute, so that localtime_r runs only when the second
 * leaves that minute.
 */
#include "console/clockText.h"

namespace console {
namespace {

// Holds for values from 0 to 99 only.
void appendTwoDigits(std::string& text, int value) {
    text += static_cast<char>('0' + value / 10);
    text += static_cast<char>('0' + value % 10);
}

} // namespace

std::string LocalClock::textAt(std::chrono::system_clock::time_point moment) {
    using std::chrono::milliseconds;
    // Half a second added before the floor rounds to nearest: 12:59:59.500 becomes 13:00:00.
    const auto rounded = std::chrono::floor<std::chrono::seconds>(moment + milliseconds(500));
    const std::time_t seconds = std::chrono::system_clock::to_time_t(rounded);
    // The lower bound also catches a clock set back.
    if (!known || seconds < minuteStart || seconds >= minuteStart + 60) {
        std::tm local{};
        localtime_r(&seconds, &local);
        minuteStart = seconds - local.tm_sec;
        hour = local.tm_hour;
        minute = local.tm_min;
        known = true;
    }
    std::string text;
    appendTwoDigits(text, hour);
    text += ':';
    appendTwoDigits(text, minute);
    text += ':';
    appendTwoDigits(text, static_cast<int>(seconds - minuteStart));
    return text;
}

} // namespace console

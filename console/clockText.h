#pragma once

#include <chrono>
#include <string>

namespace console {

// The local time of day at a moment as "hh:mm:ss", 24-hour, the seconds rounded: half a
// second or more counts up, carrying into the minutes and hours.
std::string clockTextAt(std::chrono::system_clock::time_point moment);

} // namespace console

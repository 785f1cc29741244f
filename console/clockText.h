#pragma once

#include <chrono>
#include <ctime>
#include <string>

namespace console {

// The local time of day as "hh:mm:ss", 24-hour, the seconds rounded: half a second or more
// counts up, carrying into the minutes and hours. The C library works out the local time
// once a minute; within the minute only the seconds move, since a time zone changes its
// offset only where a minute of its local time begins.
class LocalClock {
  public:
    std::string textAt(std::chrono::system_clock::time_point moment);

  private:
    // The second, counted as time_t counts, at which the local minute last worked out began;
    // its hour and minute.
    std::time_t minuteStart = 0;
    bool known = false;
    int hour = 0;
    int minute = 0;
};

} // namespace console

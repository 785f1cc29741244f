#include "console/clockText.h"

#include <ctime>

namespace console {

std::string clockTextAt(std::chrono::system_clock::time_point moment) {
    using std::chrono::milliseconds;
    const auto rounded = std::chrono::floor<std::chrono::seconds>(moment + milliseconds(500));
    const std::time_t seconds = std::chrono::system_clock::to_time_t(rounded);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[9];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

} // namespace console

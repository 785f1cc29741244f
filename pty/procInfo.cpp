/*
 * Reads a process's state, CPU time, context switches and peak memory from its files under /proc,
 * opening the file afresh on each call. Where the file cannot be opened, processStat gives nullopt
 * and cpuNanoseconds -1, but the sums made by statusFields come out as 0.
 */
#include "pty/procInfo.h"

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

namespace pty {
namespace {

std::string procPath(pid_t pid, const char* file) {
    return "/proc/" + std::to_string(pid) + "/" + file;
}

// The sum of the named numeric fields of /proc/PID/status.
long statusFields(pid_t pid, std::initializer_list<std::string_view> names) {
    std::ifstream file(procPath(pid, "status"));
    long sum = 0;
    for (std::string line; std::getline(file, line);) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        for (const std::string_view name : names) {
            // The whole name must match, so the voluntary count is not also taken from the
            // nonvoluntary line. stol skips the blanks before the number and stops at a unit after
            // it.
            if (line.compare(0, colon, name) == 0) {
                sum += std::stol(line.substr(colon + 1));
            }
        }
    }
    return sum;
}

} // namespace

std::optional<ProcessStat> processStat(pid_t pid) {
    std::ifstream file(procPath(pid, "stat"));
    std::string line;
    std::getline(file, line);
    // The command name in parentheses may hold spaces; the fields after it are plain: the
    // state is field 3, utime and stime are fields 14 and 15.
    const std::size_t nameEnd = line.rfind(')');
    // The name may itself hold a parenthesis, hence the search from the end: in "7 (a) b) S 1" the
    // state is S, two past the last one.
    if (nameEnd == std::string::npos || nameEnd + 2 >= line.size()) {
        return std::nullopt;
    }
    std::istringstream fields(line.substr(nameEnd + 2));
    ProcessStat stat{};
    fields >> stat.state;
    std::string skipped;
    // Passes over fields 4 to 13, ten in all, which leaves utime next.
    for (int field = 4; field < 14; ++field) {
        fields >> skipped;
    }
    fields >> stat.userTicks >> stat.systemTicks;
    if (!fields) {
        return std::nullopt;
    }
    return stat;
}

long long cpuNanoseconds(pid_t pid) {
    std::ifstream file(procPath(pid, "schedstat"));
    long long nanoseconds = -1;
    file >> nanoseconds;
    return file ? nanoseconds : -1;
}

long contextSwitches(pid_t pid) {
    return statusFields(pid, {"voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"});
}

long peakResidentKiB(pid_t pid) {
    return statusFields(pid, {"VmHWM"});
}

} // namespace pty

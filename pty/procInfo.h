#pragma once

#include <sys/types.h>

#include <optional>

// What /proc says of a running process.
namespace pty {

// From /proc/PID/stat.
struct ProcessStat {
    // 'T' while stopped, 'S' while it sleeps, and so on.
    char state;
    // Processor time used so far, in clock ticks.
    long userTicks;
    long systemTicks;
};

// Nothing once the process is gone.
std::optional<ProcessStat> processStat(pid_t pid);

// From /proc/PID/schedstat: the processor time used so far in nanoseconds, as the scheduler
// adds it up at every switch, where the ticks of ProcessStat are 10 ms each; -1 once the
// process is gone.
long long cpuNanoseconds(pid_t pid);

// From /proc/PID/status: how often the process has been switched out so far, willingly or
// not (each wake-up of an idle program costs at least one), and its peak resident set in KiB
// (VmHWM), which, unlike the rusage of wait4, starts again at exec and so leaves out the
// program that it was forked from.
long contextSwitches(pid_t pid);
long peakResidentKiB(pid_t pid);

} // namespace pty

#pragma once

#include "bench/cursorKeyMode.h"
#include "bench/screenSnapshot.h"
#include "bench/xtermKeys.h"

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// One program running in a pseudo-terminal of 80x25 whose output is emulated by libvterm,
// as it would be by xterm. A reader thread takes the output from the terminal as soon as it
// arrives and stamps each read with the time, so that the work of emulating and comparing
// screens never delays the times that are measured.
namespace bench {

using Clock = std::chrono::steady_clock;

struct Update {
    // The expected screen was reached and the output then went quiet, in time.
    bool complete = false;
    std::size_t bytes = 0;
    // From the moment given to the arrival of the last byte of the update.
    Clock::duration latency{};
};

class PtySession {
  public:
    // Starts command (its first word looked up in PATH) with exactly this environment.
    PtySession(const std::vector<std::string>& command,
               const std::vector<std::string>& environment);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    pid_t pid() const { return pid_; }
    // Taken just before the program was started.
    Clock::time_point startedAt() const { return startedAt_; }

    // Sends the key as xterm would send it now, in one write; gives the time just before.
    Clock::time_point press(const XtermKey& key);
    void send(std::string_view bytes);

    // Takes the output that arrives after since until the screen shows expected, with at
    // least minimumBytes read, and then until quiet passes without output. Gives up when
    // deadline has passed since since without reaching expected.
    Update awaitScreen(Clock::time_point since, const ScreenSnapshot& expected,
                       std::size_t minimumBytes, Clock::duration quiet, Clock::duration deadline);
    // Takes output until quiet passes without any.
    Update awaitQuiet(Clock::time_point since, Clock::duration quiet, Clock::duration deadline);

    ScreenSnapshot snapshot() const;

    // Sends bytes that make the program leave and waits until it has; false when it did
    // not leave in time.
    bool quit(std::string_view bytes, Clock::duration deadline);

  private:
    struct Chunk {
        Clock::time_point at;
        std::string bytes;
    };

    Update await(Clock::time_point since, const ScreenSnapshot* expected, std::size_t minimumBytes,
                 Clock::duration quiet, Clock::duration deadline);
    void readOutput();
    static void answerTerminal(const char* bytes, std::size_t length, void* session);
    static int setTerminalProperty(VTermProp property, VTermValue* value, void* session);

    Clock::time_point startedAt_;
    pid_t pid_ = -1;
    bool reaped_ = false;
    int master_ = -1;
    int stopPipe_[2] = {-1, -1};

    VTerm* terminal_ = nullptr;
    VTermScreenCallbacks callbacks_{};
    bool cursorVisible_ = true;
    CursorKeyMode cursorKeys_;

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Chunk> chunks_;
    bool closed_ = false;
    std::thread reader_;
};

// The processor time that the process has used so far, user and system, in clock ticks.
long cpuTicks(pid_t pid);
// How often the process has been switched out so far, willingly or not: each wake-up of an
// idle program costs at least one.
long contextSwitches(pid_t pid);
// The peak resident set of the running program in KiB (VmHWM). Unlike the rusage of wait4,
// it starts again at exec and so leaves out the harness that the program was forked from.
long peakResidentKiB(pid_t pid);

} // namespace bench

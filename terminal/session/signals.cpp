#include "terminal/session/signals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace terminal {
namespace {

// In order of urgency: once the terminal has hung up nothing else matters, and a resize
// is drawn only after a resume has put the terminal back in raw mode.
constexpr std::array noticedSignals{SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};

// Signals that end the run at once, wherever it is.
constexpr std::array fatalSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

std::array<volatile std::sig_atomic_t, noticedSignals.size()> arrived{};
std::array<int, 2> noticePipe{-1, -1};
// What a fatal signal's handler puts back, the one thing that it reaches beyond the signal.
RestoreList* restoredOnFault = nullptr;

void noteSignal(int signal) {
    const int savedErrno = errno;
    for (std::size_t index = 0; index < noticedSignals.size(); ++index) {
        if (noticedSignals[index] == signal) {
            arrived[index] = 1;
        }
    }
    const char byte = 0;
    // A full pipe already wakes the wait; the byte is not needed then.
    [[maybe_unused]] const ssize_t written = write(noticePipe[1], &byte, 1);
    errno = savedErrno;
}

// The handler is reset to the default as it is entered, so the signal raised again here
// takes the default action as soon as the handler returns; a fault met again after the
// return does the same.
void restoreOnFatalSignal(int signal) {
    if (restoredOnFault != nullptr) {
        restoredOnFault->restoreFromSignal();
    }
    raise(signal);
}

bool ignoredAtStart(int signal) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

void install(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void drainNotice() {
    std::array<char, 64> bytes;
    while (read(noticePipe[0], bytes.data(), bytes.size()) > 0) {
    }
}

void unblock(int signal) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

} // namespace

void catchSignals(RestoreList& restore) {
    restoredOnFault = &restore;
    if (pipe2(noticePipe.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
        noticePipe = {-1, -1};
    }
    for (const int signal : noticedSignals) {
        const bool keepIgnored =
            signal != SIGTSTP && signal != SIGCONT && signal != SIGWINCH && ignoredAtStart(signal);
        if (!keepIgnored) {
            install(signal, noteSignal, SA_RESTART);
        }
    }
    for (const int signal : fatalSignals) {
        install(signal, restoreOnFatalSignal, SA_RESETHAND);
    }
}

int signalNotice() {
    return noticePipe[0];
}

// The handler notes the signal before it writes to the pipe, and runs whole before the loop
// goes on, so every byte in the pipe stands for a signal noted and not yet taken: the pipe
// is emptied only once one is taken, and looking costs no system call.
int takeSignal() {
    for (std::size_t index = 0; index < noticedSignals.size(); ++index) {
        if (arrived[index] != 0) {
            arrived[index] = 0;
            drainNotice();
            return noticedSignals[index];
        }
    }
    return 0;
}

void endBySignal(int signal) {
    install(signal, SIG_DFL, 0);
    raise(signal);
    unblock(signal);
    // Only a signal whose default action is not to end the run comes back here.
    std::_Exit(128 + signal);
}

void stopProcess() {
    // SIGSTOP rather than SIGTSTP: the kernel drops a SIGTSTP for a process group that no
    // shell watches over, and the process would then carry on while the terminal is restored.
    raise(SIGSTOP);
}

} // namespace terminal

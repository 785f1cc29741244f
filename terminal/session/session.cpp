#include "terminal/session/session.h"

#include "terminal/session/signals.h"
#include "terminal/terminfo/entry.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

namespace terminal {
namespace {

// Keys arrive one by one as typed, unechoed, with Enter as carriage return; Ctrl+C and
// Ctrl+Z keep their signals, Ctrl+S, Ctrl+Q and Ctrl+V arrive as keys.
termios rawSettings(termios settings) {
    settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    settings.c_lflag |= ISIG;
    // Keys and pastes come in byte for byte, their eighth bit and their capitals kept,
    // whatever the shell had set.
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | IUCLC);
    // The frames go out byte for byte as planned too: a shell's output settings could
    // otherwise turn a carriage return into a line feed, a letter of a control sequence into
    // a capital or drop a return at the start of a line.
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    return settings;
}

} // namespace

int openTerminal() {
    constexpr int flags = O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    const int controlling = open("/dev/tty", flags);
    if (controlling >= 0) {
        return controlling;
    }
    const int noControlling = errno;
    for (const int standard : {STDIN_FILENO, STDOUT_FILENO}) {
        if (const char* name = ttyname(standard)) {
            const int fd = open(name, flags);
            if (fd >= 0) {
                return fd;
            }
        }
    }
    errno = noControlling;
    return -1;
}

Session::Session(int ttyFd, int outputFd, const termios& found, std::vector<TerminalMode> turnedOn)
    : tty(ttyFd), output(outputFd), raw(rawSettings(found)), modes(std::move(turnedOn)),
      restore(outputFd, ttyFd, found) {
    for (const TerminalMode& mode : modes) {
        modeSteps.push_back(restore.add(mode.off));
    }
}

std::string Session::enter() {
    tcsetattr(tty, TCSANOW, &raw);
    restore.settingsMade();
    std::string bytes;
    for (std::size_t index = 0; index < modes.size(); ++index) {
        if (!modes[index].on.empty()) {
            bytes += modes[index].on;
            restore.made(modeSteps[index]);
        }
    }
    return bytes;
}

bool Session::hungUp() const {
    pollfd ready{tty, 0, 0};
    return poll(&ready, 1, 0) > 0 && (ready.revents & POLLHUP) != 0;
}

void Session::suspend() {
    restore.restore(!hungUp());
    stopProcess();
}

void terminalSize(int fd, int& width, int& height) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        width = size.ws_col;
        height = size.ws_row;
    } else {
        width = terminfo::numberCapability("cols");
        height = terminfo::numberCapability("lines");
    }
}

} // namespace terminal

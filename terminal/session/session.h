#pragma once

#include "terminal/session/restore.h"
#include "terminal/session/terminalModes.h"

#include <string>
#include <termios.h>
#include <vector>

namespace terminal {

// The terminal to read keys from and to change the settings of, opened anew and
// non-blocking, so that reading never waits and the shell's own descriptors keep their flags:
// the controlling terminal, so that the viewer also works with its input redirected, or,
// for a process without one (as under setsid), the terminal on standard input or output.
// -1 with errno as opening /dev/tty left it where there is none.
int openTerminal();

// The size of the terminal that fd writes to: the kernel's idea where it has one, else the
// loaded terminfo entry's.
void terminalSize(int fd, int& width, int& height);

// The terminal's life while the program runs on it: its settings made raw, the modes that
// the program turns on, what puts both back, and stopping on Ctrl+Z. Over any pair of
// descriptors: the terminal, whose settings change and from which the keys come, and the
// output, which may be the same terminal opened apart.
class Session {
  public:
    // turnedOn: the modes in the order in which they are turned on; found: the terminal's settings
    // as the program found them.
    Session(int ttyFd, int outputFd, const termios& found, std::vector<TerminalMode> turnedOn);

    int ttyFd() const { return tty; }

    // Makes the settings raw and gives what turns the modes on, for the first frame to carry.
    // Made again after every resume, since a shell may have changed the settings meanwhile.
    std::string enter();
    // The list that puts the terminal back: the modes come first in it, so that what the
    // frames change, added after, is undone before them.
    RestoreList& restoreList() { return restore; }
    // Whether the terminal has hung up.
    bool hungUp() const;
    // Puts the terminal back, writing to it only while it is there, and stops the process
    // until it is continued.
    void suspend();
    void size(int& width, int& height) const { terminalSize(output, width, height); }

  private:
    int tty;
    int output;
    termios raw;
    std::vector<TerminalMode> modes;
    RestoreList restore;
    std::vector<RestoreList::Step> modeSteps;
};

} // namespace terminal

#include "terminal/session/terminalModes.h"

#include "terminal/terminfo/entry.h"

#include <string_view>
#include <term.h>

namespace terminal {
namespace {

// Where the entry names no strings for bracketed paste or the mouse but says, by its kmous,
// that the terminal reports the mouse as xterm does, the terminal is of xterm's family and
// takes xterm's private modes, as ncurses assumes for such an entry: 1000 for reports of
// button presses, 1006 for their SGR form, which has no limit of 223 columns, and 2004 for
// bracketed paste. A terminal that lacks one of these modes ignores it, and the key decoder
// reads the older X10 reports that it may send instead.
struct XtermMode {
    std::string_view on;
    std::string_view off;
};
constexpr XtermMode xtermPaste{"\x1b[?2004h", "\x1b[?2004l"};
constexpr XtermMode xtermMouse{"\x1b[?1000h\x1b[?1006h", "\x1b[?1006l\x1b[?1000l"};

using terminfo::stringCapability;

// A mode given by a pair of capabilities, or nothing unless the entry has both.
TerminalMode pairMode(const char* on, const char* off) {
    TerminalMode mode{stringCapability(on), stringCapability(off)};
    return mode.on.empty() || mode.off.empty() ? TerminalMode{} : mode;
}

TerminalMode xtermFallback(const XtermMode& mode) {
    return stringCapability("kmous").empty() ? TerminalMode{}
                                       : TerminalMode{std::string(mode.on), std::string(mode.off)};
}

// xterm's XM takes 1 to turn the mouse reports on and 0 to turn them off.
TerminalMode mouseMode() {
    const std::string switchMouse = stringCapability("XM");
    if (switchMouse.empty()) {
        return xtermFallback(xtermMouse);
    }
    return {tiparm(switchMouse.c_str(), 1), tiparm(switchMouse.c_str(), 0)};
}

} // namespace

TerminalModes readTerminalModes(bool reportMouse) {
    TerminalModes modes;
    modes.alternateScreen = pairMode("smcup", "rmcup");
    modes.bracketedPaste = pairMode("BE", "BD");
    if (modes.bracketedPaste.on.empty()) {
        modes.bracketedPaste = xtermFallback(xtermPaste);
    }
    if (reportMouse) {
        modes.mouseReports = mouseMode();
    }
    return modes;
}

} // namespace terminal

// The alternate screen, bracketed paste and mouse reports as each entry gives them, and
// xterm's modes for an entry that says only, by kmous, that the terminal is of xterm's family.
#include "pty/terminfoEntry.h"
#include "terminal/session/terminalModes.h"

#include <gtest/gtest.h>
#include <term.h>

using terminal::TerminalMode;

namespace {

const TerminalMode none{};
const TerminalMode xtermPaste{"\x1b[?2004h", "\x1b[?2004l"};
const TerminalMode xtermMouse{"\x1b[?1000h\x1b[?1006h", "\x1b[?1006l\x1b[?1000l"};

struct ModesCase {
    const char* term;
    TerminalMode alternateScreen;
    TerminalMode bracketedPaste;
    TerminalMode mouseReports;
};

const ModesCase modesCases[] = {
    // The entry's own strings: XM takes 1 for on and 0 for off.
    {"xterm-256color",
     {"\x1b[?1049h\x1b[22;0;0t", "\x1b[?1049l\x1b[23;0;0t"},
     xtermPaste,
     {"\x1b[?1006;1000h", "\x1b[?1006;1000l"}},
    {"tmux-256color", {"\x1b[?1049h", "\x1b[?1049l"}, xtermPaste, xtermMouse},
    {"screen-256color", {"\x1b[?1049h", "\x1b[?1049l"}, xtermPaste, xtermMouse},
    {"rxvt-unicode-256color", {"\x1b[?1049h", "\x1b[r\x1b[?1049l"}, xtermPaste, xtermMouse},
    // No alternate screen, but the console reports the mouse through gpm.
    {"linux", none, xtermPaste, xtermMouse},
    // Neither kmous nor any mode of its own.
    {"vt100", none, none, none},
};

void load(const char* term) {
    ASSERT_TRUE(pty::loadTerminfoEntry(term)) << term;
}

void expectMode(const TerminalMode& actual, const TerminalMode& expected, const char* name) {
    EXPECT_EQ(actual.on, expected.on) << name;
    EXPECT_EQ(actual.off, expected.off) << name;
}

TEST(TerminalModes, EachEntryGivesItsOwnStringsOrXtermsWhereItReportsTheMouseAsXtermDoes) {
    for (const ModesCase& c : modesCases) {
        SCOPED_TRACE(c.term);
        load(c.term);
        const terminal::TerminalModes modes = terminal::readTerminalModes(true);
        expectMode(modes.alternateScreen, c.alternateScreen, "alternate screen");
        expectMode(modes.bracketedPaste, c.bracketedPaste, "bracketed paste");
        expectMode(modes.mouseReports, c.mouseReports, "mouse reports");

        const terminal::TerminalModes withoutMouse = terminal::readTerminalModes(false);
        expectMode(withoutMouse.mouseReports, none, "mouse left to the terminal");
        expectMode(withoutMouse.bracketedPaste, c.bracketedPaste, "paste without the mouse");
    }
}

} // namespace

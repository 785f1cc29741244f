#pragma once

#include <array>
#include <string>

namespace terminal {

// A mode of the terminal that the viewer runs in: what turns it on at start and after a
// resume, and what turns it off again on every way out.
struct TerminalMode {
    std::string on;
    std::string off;
};

// The alternate screen, bracketed paste and mouse reports, in the order in which they are
// turned on; a mode that the terminal lacks, or that is not wanted, has empty strings.
struct TerminalModes {
    TerminalMode alternateScreen;
    TerminalMode bracketedPaste;
    TerminalMode mouseReports;

    std::array<const TerminalMode*, 3> inOrder() const {
        return {&alternateScreen, &bracketedPaste, &mouseReports};
    }
};

// Reads the modes from the description that terminfo::loadEntry loaded. With reportMouse false
// the mouse is left to the terminal.
TerminalModes readTerminalModes(bool reportMouse);

} // namespace terminal

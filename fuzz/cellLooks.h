#pragma once

#include "console/screen.h"
#include "pty/screenSnapshot.h"
#include "terminal/output/capabilities.h"

#include <string>
#include <string_view>

// What a cell of the screen model must look like on the emulated terminal, worked out
// from the PC colours and the code page alone, in every colour and glyph mode.
namespace cellLooks {

struct Look {
    // In UTF-8.
    std::string_view glyph = " ";
    pty::CellColour foreground;
    pty::CellColour background;
    bool bold = false;
    bool reverse = false;
};

// How the model's cell must look where the terminal is drawn to with these capabilities.
Look lookOf(const console::Cell& cell, const terminal::TerminalCapabilities& capabilities);

// A blank in the terminal's own default colours, as a clear leaves it.
Look clearedLook();

// Whether the emulator's cell shows the look, with no other attribute.
bool shows(const pty::SnapshotCell& shown, const Look& look);

std::string describe(const Look& look);
std::string describe(const pty::SnapshotCell& shown);

} // namespace cellLooks

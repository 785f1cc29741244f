#pragma once

// Before term.h, whose macros take names that this header uses.
#include <vterm.h>

#include "console/screen.h"
#include "terminal/output/capabilities.h"

#include <string>

// What a cell of the screen model must look like on the emulated terminal, worked out
// from the PC colours and the code page alone, in every colour and glyph mode.
namespace cellLooks {

struct Look {
    char32_t character = U' ';
    VTermColor foreground{};
    VTermColor background{};
    bool bold = false;
    bool reverse = false;
};

// How the model's cell must look where the terminal is drawn to with these capabilities.
Look lookOf(const console::Cell& cell, const terminal::TerminalCapabilities& capabilities);

// A blank in the terminal's own default colours, as a clear leaves it.
Look clearedLook();

// Whether the emulator's cell shows the look, with no other attribute.
bool shows(const VTermScreenCell& shown, const Look& look);

// Whether two of the emulator's cells are the same in every way that can be seen.
bool sameCell(const VTermScreenCell& a, const VTermScreenCell& b);

std::string describe(const Look& look);
std::string describe(const VTermScreenCell& shown);

} // namespace cellLooks

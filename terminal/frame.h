#pragma once

#include "console/screen.h"
#include "terminal/capabilities.h"

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace terminal {

inline constexpr int cellCount = console::rowCount * console::columnCount;

// The attributes that the terminal draws with. A colour of -1 is the terminal's default;
// in direct mode colours are PC colour numbers, otherwise terminal colour numbers.
struct Pen {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool reverse = false;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// What the terminal shows, as far as the backend knows: the grid and the terminal's
// cursor and modes as last sent. Unknown parts are empty.
struct TerminalView {
    // Cells the terminal showed before the program began are unknown and stay as found
    // until the program writes them.
    std::array<std::optional<console::Cell>, cellCount> cells{};
    // Cells that the program has written since the last frame.
    std::bitset<cellCount> written;
    int cursorRow = 0; // 0 while unknown
    int cursorColumn = 0;
    std::optional<Pen> pen;
    std::optional<bool> alternateSet;
    std::optional<bool> cursorVisible;
    // Whether enacs has been sent since the terminal was last found in an unknown state.
    bool alternateSetEnabled = false;

    // Changes made to the terminal that restoring must undo.
    bool attributesChanged = false;
    bool alternateSetEntered = false;
    bool cursorHidden = false;

    // Notes a write of length codes from the row and column on, as the screen model
    // places them.
    void noteWritten(int row, int column, std::size_t length);
    // Notes that the screen model has scrolled up by a row.
    void noteScrolled() { written.set(); }
};

// The bytes that a capability without parameters sends; empty when the terminal lacks it.
std::string capabilityOutput(const TerminalCapabilities& capabilities, Capability capability);

// Appends to out what brings the terminal from view to screen, and updates view. Only
// cells that differ from what the terminal is known to show, or that were written over
// cells it is not known to show, are sent. Where rows 1 to 23 are the known ones moved up or
// down, the terminal moves them itself when that sends fewer bytes.
void encodeFrame(TerminalView& view, const console::Screen& screen,
                 const TerminalCapabilities& capabilities, std::string& out);

// Appends what clears the terminal in its default colours with the cursor at the top left,
// and records the blank grid that it leaves.
void encodeClear(TerminalView& view, const TerminalCapabilities& capabilities, std::string& out);

// Forgets what the terminal is known to show, so that the next frame sends every cell and
// every mode again.
void forgetShown(TerminalView& view);

// Appends what clears the terminal and shows text alone at its top left in the default
// colours, broken between words into lines of at most width characters, and forgets what
// the terminal showed.
void encodeNotice(TerminalView& view, const TerminalCapabilities& capabilities,
                  std::string_view text, int width, std::string& out);

} // namespace terminal

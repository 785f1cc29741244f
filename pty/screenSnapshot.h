#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What an emulated terminal shows: every cell's characters, attributes and colours, and the
// cursor. The one form in which the tests, the benchmark and the picture tool hold a screen,
// whole or a row at a time.
namespace pty {

// A colour as the terminal holds it: its own default, one of its numbered colours, or red,
// green and blue.
struct CellColour {
    enum class Kind : std::uint8_t { terminalDefault, indexed, rgb };
    Kind kind = Kind::terminalDefault;
    std::uint8_t index = 0;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const CellColour&, const CellColour&) = default;
};

// The PC colour (0 to 15) that a terminal colour stands for, or -1 for the terminal's default
// colour and any other.
int pcColour(const CellColour& colour);
// The terminal colour that a PC colour is sent as in sixteen colours.
CellColour cellColourOfPc(int pcColour);

struct CellAttributes {
    bool bold = false;
    std::uint8_t underline = 0;
    bool italic = false;
    bool blink = false;
    bool reverse = false;
    bool strike = false;
    std::uint8_t font = 0;
    bool doubleWidthLine = false;
    std::uint8_t doubleHeightLine = 0;
    friend bool operator==(const CellAttributes&, const CellAttributes&) = default;
};

struct SnapshotCell {
    // The cell's characters in UTF-8; empty for a cell that nothing was written to.
    std::string glyph;
    int width = 1;
    CellAttributes attributes;
    CellColour foreground;
    CellColour background;
    friend bool operator==(const SnapshotCell&, const SnapshotCell&) = default;
};

struct ScreenSnapshot {
    int rows = 0;
    int columns = 0;
    // Row by row.
    std::vector<SnapshotCell> cells;
    bool cursorVisible = true;
    // From 1; 0 while the cursor is hidden, since nobody sees where it is.
    int cursorRow = 0;
    int cursorColumn = 0;
    friend bool operator==(const ScreenSnapshot&, const ScreenSnapshot&) = default;

    // Rows and columns count from 1.
    SnapshotCell& at(int row, int column);
    const SnapshotCell& at(int row, int column) const;
    std::span<const SnapshotCell> row(int row) const;
};

// A screen of blank cells in the terminal's default colours, the cursor hidden.
ScreenSnapshot blankScreen(int rows, int columns);

// A cell's characters as UTF-8, a space for an empty cell.
std::string cellText(const SnapshotCell& cell);
// The cells' text, one cellText each.
std::string textOf(std::span<const SnapshotCell> cells);
// The cells' PC colours, one hex digit a cell, "?" where pcColour gives -1.
std::string foregroundsOf(std::span<const SnapshotCell> cells);
std::string backgroundsOf(std::span<const SnapshotCell> cells);

} // namespace pty

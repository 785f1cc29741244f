#pragma once

#include <string>
#include <vector>

namespace e2e {
class PtySession;
}

// A snapshot of a terminal's screen: every cell's glyph and its PC colours.
namespace screenshot {

// The colours of a cell the program never coloured: the terminal's own light grey on black.
inline constexpr int defaultForeground = 7;
inline constexpr int defaultBackground = 0;

struct Cell {
    // The cell's character in UTF-8; a space for an empty cell.
    std::string glyph = " ";
    int foreground = defaultForeground;
    int background = defaultBackground;
};

struct ScreenCells {
    int rows = 0;
    int columns = 0;
    // Row by row; rows and columns count from 1 in at().
    std::vector<Cell> cells;

    ScreenCells(int rowCount, int columnCount);
    Cell& at(int row, int column);
    const Cell& at(int row, int column) const;
};

// What the session's emulated terminal shows now.
ScreenCells captureScreen(const e2e::PtySession& session);

} // namespace screenshot

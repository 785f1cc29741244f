#pragma once

#include <array>
#include <cstdint>

namespace console {

inline constexpr int rowCount = 25;
inline constexpr int columnCount = 80;

// One character cell: a code page 437 code, a foreground colour (0 to 15) and a
// background colour (0 to 7).
struct Cell {
    std::uint8_t code = 32;
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The PC text screen. Rows and columns are counted from 1. The cursor column may stand at
// 81 after a write that filled column 80: only a further write wraps to the next row.
struct Screen {
    std::array<Cell, rowCount * columnCount> cells{};
    int cursorRow = 1;
    int cursorColumn = 1;
    bool cursorVisible = true;
    int foreground = 7;
    int background = 0;
    int border = 0;

    Cell& at(int row, int column) { return cells[(row - 1) * columnCount + (column - 1)]; }
    const Cell& at(int row, int column) const {
        return cells[(row - 1) * columnCount + (column - 1)];
    }
};

} // namespace console

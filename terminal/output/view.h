#pragma once

#include "console/screen.h"
#include "terminal/output/columnSet.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace terminal {

inline constexpr int cellCount = console::rowCount * console::columnCount;

// Cells of the view that stand for no cell of the model: one whose look is not known, and
// a blank in the terminal's own default colours, as a clear leaves it.
inline constexpr console::Cell unknownCell{0, 0xff, 0xff};
inline constexpr console::Cell clearedCell{32, 0xfe, 0xfe};

inline std::size_t cellIndex(int row, int column) {
    return static_cast<std::size_t>((row - 1) * console::columnCount + (column - 1));
}

// What the terminal shows, as far as the encoder knows: for each cell the model's cell that
// it shows, or one of the cells above that stand for none. The cells that the program has
// written since it began, or since the last clear, are its own and must come to show the
// model's; every other cell keeps what it showed.
class TerminalView {
  public:
    TerminalView() { cells.fill(unknownCell); }

    const console::Cell* row(int number) const { return &cells[cellIndex(number, 1)]; }
    // Whether a row of the view shows a row of the model, cell for cell.
    bool rowShows(int number, const console::Screen& screen, int modelRow) const {
        return std::memcmp(row(number), &screen.cells[cellIndex(modelRow, 1)],
                           sizeof(console::Cell) * console::columnCount) == 0;
    }
    void set(std::size_t index, const console::Cell& cell) { cells[index] = cell; }
    void setRow(int number, const console::Cell* rowCells) {
        std::copy(rowCells, rowCells + console::columnCount, &cells[cellIndex(number, 1)]);
    }
    void fill(const console::Cell& cell) { cells.fill(cell); }
    // Moves the rows from top to bottom up by shift rows, down for a negative shift, as the
    // terminal moves them; the rows that come in keep what they held until they are set.
    void shiftRows(int top, int bottom, int shift);

    bool owns(std::size_t index) const { return owned[index]; }
    bool ownsRow(int row) const {
        return ownedInRow[static_cast<std::size_t>(row)] == console::columnCount;
    }
    // The columns of the row whose cells are the program's.
    ColumnSet ownedColumns(int row) const;
    // Notes a write of length codes from the row and column on, as the screen model places
    // them: past column 80 on the next row, and past the last row every cell, since the
    // model scrolls.
    void noteWritten(int row, int column, std::size_t length);
    void ownAll();
    void disownAll();

  private:
    std::array<console::Cell, cellCount> cells;
    std::bitset<cellCount> owned;
    std::array<int, console::rowCount + 1> ownedInRow{};
};

} // namespace terminal

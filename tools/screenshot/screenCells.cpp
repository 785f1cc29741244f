/*
 * Copies the emulated terminal's screen cell by cell into a grid of its own, so that later output
 * in the session does not change the captured picture.
 */
#include "screenCells.h"

#include "ptyHarness.h"

#include <cstddef>

namespace screenshot {

ScreenCells::ScreenCells(int rowCount, int columnCount)
    : rows(rowCount), columns(columnCount),
      cells(static_cast<std::size_t>(rowCount * columnCount)) {}

// Turns a position counted from 1 into a row-by-row index: with 80 columns, row 2, column 1 is
// cell 80. Column must lie within 1 to columns, as a larger one would land in the next row.
Cell& ScreenCells::at(int row, int column) {
    return cells.at(static_cast<std::size_t>((row - 1) * columns + column - 1));
}

const Cell& ScreenCells::at(int row, int column) const {
    return cells.at(static_cast<std::size_t>((row - 1) * columns + column - 1));
}

ScreenCells captureScreen(const e2e::PtySession& session) {
    ScreenCells screen(session.rows(), session.columns());
    for (int row = 1; row <= screen.rows; ++row) {
        for (int column = 1; column <= screen.columns; ++column) {
            Cell& cell = screen.at(row, column);
            cell.glyph = session.rowText(row, column, column);
            const int foreground = session.foreground(row, column);
            const int background = session.background(row, column);
            // A negative colour stands for a cell without one and is replaced by the default.
            cell.foreground = foreground < 0 ? defaultForeground : foreground;
            cell.background = background < 0 ? defaultBackground : background;
        }
    }
    return screen;
}

} // namespace screenshot

#pragma once

#include "console/screen.h"
#include "terminal/columnSet.h"
#include "terminal/terminalCosts.h"

#include <array>
#include <cstdint>

namespace terminal {

// What a row's cells are made of for drawing them: their glyphs' bytes, and the kinds of cell
// that runs and erases are made of, each kind as a set of columns.
struct RowCells {
    // The bytes of the glyphs one after the other, and where each column's glyph begins
    // among them: a run is drawn from them as it stands. A glyph takes at most four bytes,
    // and all four may be copied, the next glyph over the rest.
    std::array<char, console::columnCount * 4> glyphBytes;
    std::array<std::uint16_t, console::columnCount + 2> offsets;
    // The cells that show as blanks, and those in the pen of the row's last cell, which
    // erasing takes.
    ColumnSet blank;
    ColumnSet inErasePen;
    // The glyphs that draw in the normal and in the alternate character set.
    ColumnSet normalSet;
    ColumnSet alternateSet;
    // Where a run that shares its pen and whose character sets agree begins, so that a run
    // is drawn at once.
    ColumnSet runStarts;

    // Whether every glyph of the row takes a byte, as plain text does.
    bool byteEach() const { return offsets[console::columnCount + 1] == console::columnCount; }
};

// Reads the cells one at a time, whatever they hold.
void readEachCell(const TerminalCosts& costs, const console::Cell* row, RowCells& cells);
// Reads a row of plain text many cells at a time: every cell in the colours of the last and
// holding code 0 or printable ASCII, on a terminal that draws printable ASCII as itself.
// Gives false for any other row, which must then be read a cell at a time.
bool readPlainText(const TerminalCosts& costs, const console::Cell* row, RowCells& cells);
// Reads the cells the quickest way that reads them right.
inline void readCells(const TerminalCosts& costs, const console::Cell* row, RowCells& cells) {
    if (!readPlainText(costs, row, cells)) {
        readEachCell(costs, row, cells);
    }
}

} // namespace terminal

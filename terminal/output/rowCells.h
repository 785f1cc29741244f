#pragma once

#include "console/screen.h"
#include "terminal/output/columnSet.h"
#include "terminal/output/terminalProfile.h"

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
    // The last column of the run that holds each column.
    std::array<std::uint8_t, console::columnCount + 1> runEnds;

    // The bytes of the glyphs of the set's cells from column first to column last.
    int bytesOf(const ColumnSet& cells, int first, int last) const;
};

// Reads the row's cells one after the other into cells.
void readRowCells(const TerminalProfile& profile, const console::Cell* row, RowCells& cells);

} // namespace terminal

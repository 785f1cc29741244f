/*
 * Turns a row of the model into the tables from which runs are drawn and ways of drawing are
 * weighed. One pass from left to right packs the glyphs' bytes, notes where each begins, sorts the
 * columns into sets and marks where runs start; a second pass, from right to left, derives the run
 * ends from those starts. Byte counts then come from differences between offsets.
 */
#include "terminal/output/rowCells.h"

#include <cstring>
#include <optional>

namespace terminal {

using console::Cell;
using console::columnCount;

int RowCells::bytesOf(const ColumnSet& cells, int first, int last) const {
    int bytes = 0;
    for (int column = first; column <= last; ++column) {
        if (cells.has(column)) {
            // The last column works too: the entry at columnCount + 1 holds the total.
            bytes += offsets[static_cast<std::size_t>(column) + 1] -
                     offsets[static_cast<std::size_t>(column)];
        }
    }
    return bytes;
}

namespace {

// The last column of the run that holds each column, from where the runs start.
void noteRunEnds(RowCells& cells) {
    // With runs starting at 1 and 40, columns from 40 on get columnCount, and 39 down to 1 get 39.
    int runEnd = columnCount;
    for (int column = columnCount; column >= 1; --column) {
        cells.runEnds[static_cast<std::size_t>(column)] = static_cast<std::uint8_t>(runEnd);
        if (cells.runStarts.has(column)) {
            runEnd = column - 1;
        }
    }
}

} // namespace

void readRowCells(const TerminalProfile& profile, const Cell* row, RowCells& cells) {
    const Pen erasePen = profile.penOf(row[columnCount - 1]);
    // The sets are built here and stored once.
    ColumnSet blank;
    ColumnSet inErasePen;
    ColumnSet normalSet;
    ColumnSet alternateSet;
    ColumnSet runStarts;
    // A run shares its pen, and character sets that agree: a space goes with either. Colours
    // seldom change along a row: the pen is looked up where they do.
    std::optional<Pen> pen;
    // No packed pair of non-negative colours equals -1, so column 1 looks up its pen and, as pen
    // is still empty, starts a run.
    int lastColours = -1;
    bool penErases = false;
    CharacterSet runSet = CharacterSet::either;
    int offset = 0;
    for (int column = 1; column <= columnCount; ++column) {
        const Cell& cell = row[column - 1];
        const Glyph& glyph = profile.glyphs[profile.codeOf(cell)];
        cells.offsets[static_cast<std::size_t>(column)] = static_cast<std::uint16_t>(offset);
        // Earlier glyphs advance offset by at most four bytes each, so even the last column's full
        // copy ends inside the array.
        std::memcpy(&cells.glyphBytes[static_cast<std::size_t>(offset)], glyph.bytes.data(),
                    glyph.bytes.size());
        offset += glyph.size;

        bool newRun = false;
        const int colours = cell.foreground << 8 | cell.background;
        if (colours != lastColours) {
            const Pen cellPen = profile.penOf(cell);
            // Different colours can give the same pen, and then the run goes on.
            newRun = !(pen == cellPen);
            pen = cellPen;
            penErases = cellPen == erasePen;
            lastColours = colours;
        }
        newRun = newRun || (glyph.set != CharacterSet::either && runSet != CharacterSet::either &&
                            glyph.set != runSet);
        // A space leaves a set already chosen in place: alternate, space, normal breaks at the
        // normal glyph, while space, alternate stays one run.
        if (newRun || runSet == CharacterSet::either) {
            runSet = glyph.set;
        }

        if (newRun) {
            runStarts.add(column);
        }
        if (glyph.blank) {
            blank.add(column);
        }
        if (penErases) {
            inErasePen.add(column);
        }
        if (glyph.set == CharacterSet::normal) {
            normalSet.add(column);
        } else if (glyph.set == CharacterSet::alternate) {
            alternateSet.add(column);
        }
    }
    cells.offsets[columnCount + 1] = static_cast<std::uint16_t>(offset);
    cells.blank = blank;
    cells.inErasePen = inErasePen;
    cells.normalSet = normalSet;
    cells.alternateSet = alternateSet;
    cells.runStarts = runStarts;
    // Reads cells.runStarts, so it must come after that set is stored.
    noteRunEnds(cells);
}

} // namespace terminal

#include "terminal/output/rowCells.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace terminal {

using console::Cell;
using console::columnCount;

int RowCells::bytesOf(const ColumnSet& cells, int first, int last) const {
    int bytes = 0;
    for (int start = cells.nextFrom(first); start <= last;) {
        const int end = std::min(cells.nextOutsideFrom(start) - 1, last);
        bytes +=
            offsets[static_cast<std::size_t>(end + 1)] - offsets[static_cast<std::size_t>(start)];
        start = cells.nextFrom(end + 1);
    }
    return bytes;
}

RowCells readRowCells(const TerminalProfile& profile, const Cell* row) {
    RowCells cells;
    const Pen erasePen = profile.penOf(row[columnCount - 1]);
    // A run shares its pen, and character sets that agree: a space goes with either.
    std::optional<Pen> runPen;
    CharacterSet runSet = CharacterSet::either;
    int offset = 0;
    for (int column = 1; column <= columnCount; ++column) {
        const Cell& cell = row[column - 1];
        const Glyph& glyph = profile.glyphs[profile.codeOf(cell)];
        cells.offsets[static_cast<std::size_t>(column)] = static_cast<std::uint16_t>(offset);
        std::memcpy(&cells.glyphBytes[static_cast<std::size_t>(offset)], glyph.bytes.data(),
                    glyph.bytes.size());
        offset += glyph.size;

        const Pen pen = profile.penOf(cell);
        const bool setsDisagree = glyph.set != CharacterSet::either &&
                                  runSet != CharacterSet::either && glyph.set != runSet;
        if (!(runPen == pen) || setsDisagree) {
            cells.runStarts.add(column);
            runSet = glyph.set;
        } else if (runSet == CharacterSet::either) {
            runSet = glyph.set;
        }
        runPen = pen;

        if (glyph.blank) {
            cells.blank.add(column);
        }
        if (pen == erasePen) {
            cells.inErasePen.add(column);
        }
        if (glyph.set == CharacterSet::normal) {
            cells.normalSet.add(column);
        } else if (glyph.set == CharacterSet::alternate) {
            cells.alternateSet.add(column);
        }
    }
    cells.offsets[columnCount + 1] = static_cast<std::uint16_t>(offset);
    return cells;
}

} // namespace terminal

#include "terminal/rowCells.h"

#include "terminal/cellSets.h"

#include <cstddef>
#include <cstring>
#include <optional>

namespace terminal {
namespace {

using console::Cell;
using console::columnCount;

// Where a cell's colours begin, the background right after the foreground.
constexpr std::size_t colourOffset = offsetof(Cell, foreground);
static_assert(offsetof(Cell, background) == colourOffset + 1);

// Where each column's glyph begins where every glyph takes a byte.
constexpr std::array<std::uint16_t, columnCount + 2> byteEachOffsets = [] {
    std::array<std::uint16_t, columnCount + 2> offsets{};
    for (int column = 1; column <= columnCount + 1; ++column) {
        offsets[static_cast<std::size_t>(column)] = static_cast<std::uint16_t>(column - 1);
    }
    return offsets;
}();

} // namespace

void readEachCell(const TerminalCosts& costs, const Cell* row, RowCells& cells) {
    const Cell& lastCell = row[columnCount - 1];
    const std::uint16_t* penKeys = costs.penKeys.data();
    const std::uint16_t erasePenKey =
        penKeys[static_cast<std::size_t>(lastCell.foreground * 16 + lastCell.background)];
    std::uint16_t* offsets = cells.offsets.data();
    char* glyphBytes = cells.glyphBytes.data();
    const Glyph* glyphs = &costs.glyphs[0];
    // Each fact of a cell is a bit of a word, the first 64 columns in one and the rest in
    // another, each built in registers. Without line drawing, the character sets follow from
    // the blanks, and without colour a cell in the colour of its ground shows as a blank.
    struct Facts {
        std::uint64_t inErasePen = 0;
        std::uint64_t blank = 0;
        std::uint64_t normalSet = 0;
        std::uint64_t alternateSet = 0;
        std::uint64_t runStarts = 0;
    };
    // Runs share a pen, and character sets that agree: a space goes with either. What the scan
    // carries from cell to cell is kept in locals, so that no store of the row's offsets makes
    // the compiler read it again. The pen is looked up only where the colours change, as they
    // seldom do along a row.
    struct Carried {
        // No pen key and no pair of colours is negative: the first column begins a run.
        int lastPen = -1;
        int lastColours = -1;
        bool penErases = false;
        CharacterSet runSet = CharacterSet::either;
        int offset = 0;
    };
    Carried carried;
    const auto readColumns = [&]<bool setsMatter, bool noColour>(int from, int to) {
        Facts facts;
        int lastPen = carried.lastPen;
        int lastColours = carried.lastColours;
        int pen = lastPen;
        bool penErases = carried.penErases;
        CharacterSet runSet = carried.runSet;
        int offset = carried.offset;
        for (int column = from; column <= to; ++column) {
            const Cell& cell = row[column - 1];
            const bool blanked = noColour && cell.foreground == cell.background;
            const Glyph glyph = glyphs[blanked ? std::uint8_t{32} : cell.code];
            offsets[column] = static_cast<std::uint16_t>(offset);
            std::memcpy(glyphBytes + offset, glyph.bytes.data(), glyph.bytes.size());
            offset += glyph.size;
            // The two colours' bytes read as one number, compared as they stand.
            std::uint16_t colours = 0;
            std::memcpy(&colours, reinterpret_cast<const unsigned char*>(&cell) + colourOffset,
                        sizeof colours);
            if (colours != lastColours) {
                lastColours = colours;
                pen = penKeys[static_cast<std::size_t>(cell.foreground * 16 + cell.background)];
                penErases = pen == erasePenKey;
            }
            bool newRun = pen != lastPen;
            const int bit = column - from;
            if constexpr (setsMatter) {
                newRun = newRun || (glyph.set != CharacterSet::either &&
                                    runSet != CharacterSet::either && glyph.set != runSet);
                runSet = newRun || runSet == CharacterSet::either ? glyph.set : runSet;
                facts.normalSet |= std::uint64_t{glyph.set == CharacterSet::normal} << bit;
                facts.alternateSet |= std::uint64_t{glyph.set == CharacterSet::alternate} << bit;
            }
            lastPen = pen;
            facts.blank |= std::uint64_t{glyph.blank} << bit;
            facts.inErasePen |= std::uint64_t{penErases} << bit;
            facts.runStarts |= std::uint64_t{newRun} << bit;
        }
        carried = Carried{lastPen, lastColours, penErases, runSet, offset};
        return facts;
    };
    const auto readRow = [&]<bool setsMatter, bool noColour>() {
        const Facts low = readColumns.template operator()<setsMatter, noColour>(1, 64);
        const Facts high = readColumns.template operator()<setsMatter, noColour>(65, columnCount);
        return std::array<Facts, 2>{low, high};
    };
    const bool noColour = costs.capabilities.colourMode == ColourMode::none;
    const std::array<Facts, 2> facts =
        costs.glyphs.anyAlternate() ? (noColour ? readRow.template operator()<true, true>()
                                                : readRow.template operator()<true, false>())
                                    : (noColour ? readRow.template operator()<false, true>()
                                                : readRow.template operator()<false, false>());
    offsets[columnCount + 1] = static_cast<std::uint16_t>(carried.offset);
    const auto setOf = [&facts](std::uint64_t Facts::*fact) {
        return ColumnSet::ofWords(facts[0].*fact, facts[1].*fact);
    };
    cells.blank = setOf(&Facts::blank);
    cells.inErasePen = setOf(&Facts::inErasePen);
    cells.runStarts = setOf(&Facts::runStarts);
    if (costs.glyphs.anyAlternate()) {
        cells.normalSet = setOf(&Facts::normalSet);
        cells.alternateSet = setOf(&Facts::alternateSet);
    } else {
        cells.normalSet =
            costs.glyphs.textSet() == CharacterSet::normal ? ~cells.blank : ColumnSet{};
        cells.alternateSet = ColumnSet{};
    }
}

// Such a row is one run in one pen, the erase pen, and its glyphs are its codes. Without
// colour, text in the colour of its ground shows as blanks: that row is read a cell at a time.
bool readPlainText(const TerminalCosts& costs, const Cell* row, RowCells& cells) {
    const Cell& lastCell = row[columnCount - 1];
    if (!costs.glyphs.asciiAsItself() || (costs.capabilities.colourMode == ColourMode::none &&
                                          lastCell.foreground == lastCell.background)) {
        return false;
    }
    const std::optional<ColumnSet> blanks = plainText(row, cells.glyphBytes.data());
    if (!blanks) {
        return false;
    }
    cells.offsets = byteEachOffsets;
    cells.blank = *blanks;
    cells.inErasePen = ColumnSet::range(1, columnCount);
    cells.runStarts = ColumnSet::range(1, 1);
    cells.normalSet = costs.glyphs.textSet() == CharacterSet::normal ? ~*blanks : ColumnSet{};
    cells.alternateSet = ColumnSet{};
    return true;
}

} // namespace terminal

/*
 * Each cell of both screens is first turned into the three numbers the page draws from, and those
 * are compared, not the raw cells, so a difference that the page could not show yields no change.
 */
#include "web/cellChanges.h"

#include "codepage/cp437.h"

namespace cellChanges {
namespace {

// Code 0 has no glyph: the cell shows empty, as a space does.
std::uint16_t characterOf(std::uint8_t code) {
    return code == 0 ? u' ' : static_cast<std::uint16_t>(codepage::cp437ToUnicode[code]);
}

static_assert(
    [] {
        for (const char32_t character : codepage::cp437ToUnicode) {
            // characterOf narrows table entries to 16 bits, which would silently cut off a larger
            // one.
            if (character > 0xffff) {
                return false;
            }
        }
        return true;
    }(),
    "every glyph of the code page fits a 16-bit character");

CellChange changeOf(std::size_t place, const console::Cell& cell) {
    // Foreground 7 on background 1 packs to 7 + 16 = 23.
    return {static_cast<std::uint16_t>(place), characterOf(cell.code),
            static_cast<std::uint16_t>(cell.foreground | cell.background << 4)};
}

} // namespace

void collectChanges(const console::Screen& shown, const console::Screen& now,
                    std::vector<CellChange>& changes) {
    // The size of now bounds both lookups, so shown needs at least as many cells.
    for (std::size_t place = 0; place < now.cells.size(); ++place) {
        const CellChange change = changeOf(place, now.cells[place]);
        if (change != changeOf(place, shown.cells[place])) {
            changes.push_back(change);
        }
    }
}

} // namespace cellChanges

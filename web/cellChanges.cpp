/*
 * Puts the cells of both screens into the form the page draws before comparing them, so a
 * difference that would not show is not collected.
 */
#include "web/cellChanges.h"

#include "web/readText.h"

namespace cellChanges {
namespace {

CellChange changeOf(std::size_t place, const console::Cell& cell) {
    // Foreground 7 on background 1 gives 7 | 16 = 23.
    return {static_cast<std::uint16_t>(place), readText::characterOf(cell.code),
            static_cast<std::uint16_t>(cell.foreground | cell.background << 4)};
}

} // namespace

void collectChanges(const console::Screen& shown, const console::Screen& now,
                    std::vector<CellChange>& changes) {
    for (std::size_t place = 0; place < now.cells.size(); ++place) {
        const CellChange change = changeOf(place, now.cells[place]);
        if (change != changeOf(place, shown.cells[place])) {
            changes.push_back(change);
        }
    }
}

} // namespace cellChanges

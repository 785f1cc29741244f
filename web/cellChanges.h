#pragma once

#include "console/screen.h"

#include <cstdint>
#include <vector>

// What the page must redraw of the PC screen: the cells that differ from those it shows.
namespace cellChanges {

// One cell as the page takes it, three 16-bit numbers: its place on the grid (0 to 1999, row
// by row from the top left), its Unicode character, and its colours, the foreground in bits
// 0 to 3 and the background in bits 4 to 6.
struct CellChange {
    std::uint16_t place;
    std::uint16_t character;
    std::uint16_t colours;
    friend bool operator==(const CellChange&, const CellChange&) = default;
};
static_assert(sizeof(CellChange) == 6, "the page reads the changes as 16-bit numbers");

// Appends to changes every cell of now that looks other than the same cell of shown: an empty
// cell (code 0) and a space in the same colours look the same.
void collectChanges(const console::Screen& shown, const console::Screen& now,
                    std::vector<CellChange>& changes);

} // namespace cellChanges

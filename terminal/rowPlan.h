#pragma once

#include "console/screen.h"
#include "terminal/glyphs.h"
#include "terminal/painter.h"
#include "terminal/pen.h"
#include "terminal/terminalCosts.h"
#include "terminal/view.h"

#include <array>
#include <cstdint>

namespace terminal {

// What is known of one cell of a row, as bits. They are kept in 16-bit numbers: stores of
// bytes may alias anything, and would make the compiler read every other value again. The
// bits of erasing first are worked out only where that way is weighed.
namespace cellState {
inline constexpr std::uint16_t owned = 1;   // the program's own cell
inline constexpr std::uint16_t same = 2;    // the terminal shows the model's very cell
inline constexpr std::uint16_t changed = 4; // the program's, and not as the model has it
// The model's cell, and the terminal's, look as an erase with the row's erase pen leaves them.
inline constexpr std::uint16_t modelErased = 8;
inline constexpr std::uint16_t shownErased = 16;
// To be drawn after erasing the row from its first change: the program's cells that do not
// look erased.
inline constexpr std::uint16_t afterErase = 32;
// What each way sends: those cells, and between two of them in one run the cells that cost
// less to draw again than any move over them.
inline constexpr std::uint16_t sentChanged = 64;
inline constexpr std::uint16_t sentAfterErase = 128;
} // namespace cellState

// The cells of a row that one way of drawing it sends, as runs: for each column the first
// column from there on that is one of them, and the first that is not.
struct DrawnCells {
    std::uint16_t state = 0;
    std::array<std::uint16_t, console::columnCount + 2> nextIn;
    std::array<std::uint16_t, console::columnCount + 2> nextOut;
    // The glyphs' bytes of the cells up to each column, the column's own not counted.
    std::array<std::uint16_t, console::columnCount + 2> bytesBefore;
};

// One row of the frame: which of its cells must be sent, and what erasing it would leave.
struct RowWork {
    int row = 0;
    const console::Cell* model = nullptr;
    const console::Cell* shown = nullptr;
    // By column, from 1.
    std::array<std::uint16_t, console::columnCount + 1> cells;
    // Whether every cell of the row is the program's.
    bool wholeRowOwned = false;
    // The last column of the run from each column on that shares its pen and whose
    // character sets agree, so that it is drawn at once.
    std::array<std::uint16_t, console::columnCount + 1> runEnd;
    // The bytes of the model's glyphs before each column.
    std::array<std::uint16_t, console::columnCount + 2> offsets;
    // The cells that the changed cells' way sends, and those that erasing first leaves to send.
    DrawnCells changed;
    DrawnCells afterErase;
    // The pen of the row's last cell, which erasing takes where the entry erases in it.
    Pen erasePen;
    int firstChange = console::columnCount + 1;
    // From where the rest of the row may be erased; columnCount + 1 where it may not.
    int eraseFrom = console::columnCount + 1;
    // The first changed cell from eraseFrom on.
    int tailStart = console::columnCount + 1;
    // Whether the row may be erased from its first change on, and what that costs at least
    // beyond the erase and reaching the first change.
    bool mayEraseFirst = false;
    int afterEraseAtLeast = 0;
    // The changed cells before eraseFrom that look as an erase with the pen leaves them: the
    // blanks that erasing first would spare.
    int erasedChanges = 0;

    bool anyChanged() const { return firstChange <= console::columnCount; }
    bool is(int column, std::uint16_t state) const {
        return (cells[static_cast<std::size_t>(column)] & state) != 0;
    }
};

RowWork analyseRow(const TerminalCosts& costs, const TerminalView& view,
                   const console::Screen& screen, int row);

// The ways of drawing a row's changes.
enum class RowPlan {
    unchanged,
    // Each changed cell, with what lies between drawn again or moved over, and the end of the
    // row erased in place of its changed cells where that costs less.
    changedCells,
    erasedFirst, // the row erased from its first change, then every cell that is not blank
};

// The way of drawing the row from the state the terminal is in that costs least. What
// erasing first sends is worked out into the row where that way is weighed.
RowPlan planRow(const TerminalCosts& costs, RowWork& work, const DrawState& state);

// Draws the row the planned way and takes what the terminal then shows into the view.
void drawRow(Painter& painter, const TerminalCosts& costs, const RowWork& work, const RowPlan& plan,
             TerminalView& view);

} // namespace terminal

/*
 * Fits the screen to a terminal one row short: one function picks the model's row for a terminal
 * row, the other applies that choice to a copy.
 */
#include "terminal/output/shownRows.h"

#include <algorithm>

namespace terminal {

int modelRowShown(const console::Screen& screen, int terminalRow, int rowsShown) {
    const bool cursorOnRow25 = screen.cursorVisible && screen.cursorRow == console::rowCount;
    return terminalRow == fewestRows && rowsShown == fewestRows && cursorOnRow25 ? console::rowCount
                                                                                 : terminalRow;
}

console::Screen screenAsShown(const console::Screen& screen, int rowsShown) {
    console::Screen shown = screen;
    const int lastRow = modelRowShown(screen, fewestRows, rowsShown);
    if (lastRow != fewestRows) {
        std::copy_n(&screen.at(lastRow, 1), console::columnCount, &shown.at(fewestRows, 1));
        // Row 25 is chosen only while it holds the cursor, so the cursor moves up with it.
        shown.cursorRow = fewestRows;
    }
    return shown;
}

} // namespace terminal

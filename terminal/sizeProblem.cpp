/*
 * Measures a terminal against the PC screen's full width and the fewest useful rows, and builds
 * the message from the same two constants, so both name one limit.
 */
#include "terminal/sizeProblem.h"

#include "console/screen.h"
#include "terminal/output/shownRows.h"

namespace terminal {

bool sizeFits(int width, int height) {
    return width >= console::columnCount && height >= fewestRows;
}

std::string sizeProblem(int width, int height) {
    return "a terminal of at least " + std::to_string(console::columnCount) + "x" +
           std::to_string(fewestRows) + " is needed; this one is " + std::to_string(width) + "x" +
           std::to_string(height);
}

} // namespace terminal

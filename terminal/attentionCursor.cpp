/*
 * Remembers the latest attention cell and moves the cursor there in a copy, leaving the model
 * untouched.
 */
#include "terminal/attentionCursor.h"

namespace terminal {

void AttentionCursor::follow(const console::Attention& attention) {
    cell = Position{attention.row, attention.column};
}

const console::Screen& AttentionCursor::shown(const console::Screen& model) {
    if (!cell) {
        return model;
    }
    // Copied whole on each call, so a reference returned earlier shows the newer screen.
    withCursor = model;
    withCursor.cursorRow = cell->row;
    withCursor.cursorColumn = cell->column;
    withCursor.cursorVisible = true;
    return withCursor;
}

} // namespace terminal

#pragma once

#include "console/attention.h"
#include "console/screen.h"

#include <optional>

namespace terminal {

// Screen readers in a terminal follow its cursor and speak the line that it stands on, so for
// them the cursor is left visible at the cell that the user's attention has gone to: the
// page's first row, the match, the not-found message, the prompt's cursor, a box's corner.
class AttentionCursor {
  public:
    void follow(const console::Attention& attention);
    // After "cls" the model's own cursor is the one to show.
    void forget() { cell.reset(); }
    // The screen for the encoder: the model itself until the attention is known, otherwise a
    // copy of it with the cursor visible on the attention's cell.
    const console::Screen& shown(const console::Screen& model);

  private:
    struct Position {
        int row;
        int column;
    };

    std::optional<Position> cell;
    console::Screen withCursor;
};

} // namespace terminal

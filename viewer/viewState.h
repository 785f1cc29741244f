#pragma once

#include "console/keyString.h"

#include <cstdint>
#include <string>

// The viewer's one state record, owned by the loop for the whole run.
struct ViewState {
    // The document line shown on row 12.
    std::int16_t centreLine = 0;
    // Page colours, 0 to 7 each: light grey on blue at start.
    std::int16_t fgColour = 7;
    std::int16_t bgColour = 1;
    // The word last searched for, in the case in which it was typed.
    std::string searchWord = "order";
    // The key that the next pass of the loop dispatches.
    KeyString pendingKey = "H";
    // Position within its line of the last match; 0 when the last search found nothing.
    std::int16_t matchColumn = 0;
    // How many more times the loop dispatches pendingKey before it waits again: the rest of
    // the presses that one notch of the mouse wheel stands for.
    std::int16_t pendingRepeats = 0;
};

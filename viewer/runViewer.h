#pragma once

#include "document/documentTable.h"
#include "viewer/viewState.h"

// The viewer: shows the built-in document until the user leaves with "x" or Escape, then
// clears the screen and ends the program with status 0.
void runViewer();

// Start-up: the built-in document in the form that it is shown in, and the hint bar drawn.
// The ViewState starts as it is constructed.
DocumentTable startViewer();

// One pass of the loop: dispatches pendingKey, then waits for the next key and stores it
// lower-cased in pendingKey; while pendingRepeats counts presses still to come, it counts
// one down instead of waiting. False when the key read leaves the viewer.
bool stepViewer(ViewState& state, const DocumentTable& document);

#pragma once

// The viewer: shows the built-in document until the user leaves with "x" or Escape, then
// clears the screen and ends the program with status 0.
void runViewer();

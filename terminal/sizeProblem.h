#pragma once

#include <string>

namespace terminal {

// Whether a terminal of the size given shows what the user needs of the PC screen.
bool sizeFits(int width, int height);

// What is wrong with a terminal too small, in the same words at start and in the notice that
// stands in for the screen while lectern runs.
std::string sizeProblem(int width, int height);

} // namespace terminal

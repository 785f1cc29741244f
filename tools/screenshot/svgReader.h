#pragma once

#include "screenCells.h"

#include <string>

// Reads a picture that screenToSvg wrote back into cells, the way a viewer places them: a
// cell's background is the rectangle over it, its glyph and foreground those of the
// character positioned at it. Cells that nothing covers keep colour -1 and a space.
namespace screenshot {

// Throws std::runtime_error for a picture whose elements it cannot place on the grid.
ScreenCells readSvg(const std::string& svg, int rows, int columns);

// A row's glyphs, and its colours as one hex digit a cell ("?" for -1). rowForegrounds gives
// "." for a blank cell, whose foreground no picture shows.
std::string rowText(const ScreenCells& screen, int row);
std::string rowForegrounds(const ScreenCells& screen, int row);
std::string rowBackgrounds(const ScreenCells& screen, int row);

} // namespace screenshot

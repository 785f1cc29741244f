#pragma once

#include "screenCells.h"

#include <string>
#include <string_view>

// A screen snapshot drawn as SVG, one cell of cellWidth by cellHeight pixels each, in the
// colours of the PC's text mode.
namespace screenshot {

inline constexpr int cellWidth = 9;
inline constexpr int cellHeight = 18;
// From a cell's top to the baseline of its glyph.
inline constexpr int baseline = 14;

// "#RRGGBB" of a PC colour, 0 to 15.
std::string paletteColour(int colour);

// Text with the characters that XML gives a meaning to written as entities.
std::string escapeXml(std::string_view text);

std::string screenToSvg(const ScreenCells& screen);

} // namespace screenshot

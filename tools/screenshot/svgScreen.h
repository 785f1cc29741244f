#pragma once

#include "pty/screenSnapshot.h"

#include <string>
#include <string_view>

// A screen snapshot drawn as SVG, one cell of cellWidth by cellHeight pixels each, in the
// colours of the PC's text mode.
namespace screenshot {

// The colours of a cell the program never coloured: the terminal's own light grey on black.
inline constexpr int defaultForeground = 7;
inline constexpr int defaultBackground = 0;

inline constexpr int cellWidth = 9;
inline constexpr int cellHeight = 18;
// From a cell's top to the baseline of its glyph.
inline constexpr int baseline = 14;

// "#RRGGBB" of a PC colour, 0 to 15.
std::string paletteColour(int colour);

// Text with the characters that XML gives a meaning to written as entities.
std::string escapeXml(std::string_view text);

// The screen in the colours that its picture draws: the terminal's own as light grey on
// black, every other one as the PC colour that it stands for.
pty::ScreenSnapshot inPictureColours(const pty::ScreenSnapshot& screen);

std::string screenToSvg(const pty::ScreenSnapshot& screen);

} // namespace screenshot

#pragma once

#include "pty/screenSnapshot.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Reads a picture that screenToSvg wrote back into cells, the way a viewer places them: a
// cell's background is the rectangle over it, its glyph and foreground those of the
// character positioned at it. Cells that nothing covers stay empty, in the terminal's
// default colours.
namespace screenshot {

// One element of a picture: its opening tag with the attributes, and what it holds as written
// (entities and all) up to its closing tag.
struct SvgElement {
    std::string tag;
    std::string content;
};

// Every element of that name, in the order of the picture.
std::vector<SvgElement> svgElements(const std::string& svg, std::string_view name);

// The value of an attribute of the element; throws std::runtime_error when it has none.
std::string svgAttribute(const SvgElement& element, std::string_view name);

// Throws std::runtime_error for a picture whose elements it cannot place on the grid.
pty::ScreenSnapshot readSvg(const std::string& svg, int rows, int columns);

// The cells' foregrounds as pty::foregroundsOf gives them, but "." for a blank cell, whose
// foreground no picture shows.
std::string visibleForegrounds(std::span<const pty::SnapshotCell> cells);

} // namespace screenshot

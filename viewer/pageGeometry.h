#pragma once

#include "console/screen.h"
#include "document/documentTable.h"

// Where the viewer draws on the screen: the page on the rows above the hint bar, the line
// of centreLine in their middle, every row across the screen's width.

inline constexpr int screenWidth = console::columnCount;

inline constexpr int pageRows = 23;
// The row that shows centreLine, with as many lines above it as below.
inline constexpr int centreRow = 12;
inline constexpr int linesAround = centreRow - 1;
static_assert(2 * linesAround + 1 == pageRows, "the centre row stands in the page's middle");

// A page row is a blank cell, then the line; the longest line still leaves the row's last
// cell blank.
static_assert(1 + document::maxLineLength < screenWidth, "every line fits its row");

inline constexpr int firstHintRow = pageRows + 1;
inline constexpr int lastHintRow = console::rowCount;

// A colour plus this is its bright form.
inline constexpr int brightOffset = 8;

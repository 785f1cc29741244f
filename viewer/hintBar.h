#pragma once

#include "console/keyString.h"

#include <cstdint>
#include <string>
#include <string_view>

// A string of selector characters that chooses the hint bar's labels.
using HintKeySet = std::string;

// The key sets of the viewer's bar and of the search prompt's.
inline constexpr std::string_view viewerKeySet = "1SNPFBXudgpnh";
inline constexpr std::string_view promptKeySet = "M";

// Draws rows 24 and 25 with the labels that the key set selects; highlight (non-zero for
// on) brightens the capitals of row 24. Leaves the colours at 7 on 0.
void drawHintBar(std::string_view keySet, std::int16_t highlight);

// Spreads text over the 80 columns of row, centres it and prints it in 7 on 0, then
// writes its capitals again in 15 on 0 when highlight is on.
void layoutHintLine(int row, std::string_view text, std::int16_t highlight);

// The key of the label that the bar drawn with keySet shows at row and column, as the
// keyboard delivers it; empty where the cell holds no label.
KeyString hintKeyAt(std::string_view keySet, int row, int column);

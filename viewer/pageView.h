#pragma once

#include "document/documentTable.h"

#include <cstdint>

// The centre line of the page that drawPage shows for centreLine: the nearest with which the
// whole page lies inside the document.
std::int16_t clampedCentreLine(std::int16_t centreLine, std::int16_t lineCount);

// Paints rows 1 to 23 with the 23 lines around centreLine, which it first clamps so that
// the whole page lies inside the document and writes back.
void drawPage(std::int16_t& centreLine, std::int16_t fgColour, std::int16_t bgColour,
              const DocumentTable& document, std::int16_t lineCount);

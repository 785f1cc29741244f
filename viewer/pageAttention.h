#pragma once

#include "console/attention.h"
#include "document/documentTable.h"

#include <cstdint>

// What the user is to hear of a page that drawPage has just painted around centreLine (as
// drawPage left it), where the page stood around centreBefore (any centre line, taken as
// drawPage would clamp it): the page's first row with its line, the lines shown and how far
// the page moved.
console::Attention pageAttention(std::int16_t centreLine, std::int16_t centreBefore,
                                 const DocumentTable& document, std::int16_t lineCount);

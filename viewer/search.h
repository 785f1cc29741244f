#pragma once

#include "document/documentTable.h"
#include "viewer/viewState.h"

#include <cstdint>
#include <string_view>

// Reads a new searchWord at the prompt on row 25.
void editSearchWord(ViewState& state);

// Finds pattern (already lower-cased) from the line after centreLine, wrapping around the
// end of the document, and shows the match in bright colour on a repainted page, or
// reports on row 23 that it is not there.
void findNext(ViewState& state, std::string_view pattern, const DocumentTable& document,
              std::int16_t lineCount);

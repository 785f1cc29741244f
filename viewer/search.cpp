#include "viewer/search.h"

void editSearchWord(ViewState&) {}

void findNext(ViewState&, std::string_view, const DocumentTable&, std::int16_t) {}

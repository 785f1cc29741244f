#pragma once

#include "viewer/viewState.h"

#include <string_view>

// The one-line notice in the middle of the credit box, as wide as the box's frame allows.
inline constexpr std::string_view creditNotice = "Read it all, then pass it on!";
static_assert(creditNotice.size() == 29, "the notice must fill the credit box's middle row");

// The help box over rows 12 to 21, for every key that the key table does not know.
void showHelpBox(const ViewState& state);

// The credit box over rows 20 to 22, drawn once over the first page.
void showCreditBox(const ViewState& state);

#pragma once

#include "viewer/viewState.h"

// The help box over rows 12 to 21, for every key that the key table does not know.
void showHelpBox(const ViewState& state);

// The credit box over rows 20 to 22, drawn once over the first page.
void showCreditBox(const ViewState& state);

#pragma once

#include "console/keyString.h"
#include "document/documentTable.h"
#include "viewer/viewState.h"

// Runs the action of the key table's row that holds key, or shows the help box when no
// row does.
void dispatchKey(ViewState& state, const KeyString& key, const DocumentTable& document);

#pragma once

#include "console/keyString.h"
#include "document/documentTable.h"
#include "viewer/keyHelp.h"
#include "viewer/viewState.h"

#include <array>
#include <span>
#include <string_view>

// Runs the action of the key table's row that holds key, or shows the help box when no
// row does.
void dispatchKey(ViewState& state, const KeyString& key, const DocumentTable& document);

// Whether the loop ends the run on key, as it comes lower-cased: x or Escape.
bool isExitKey(const KeyString& key);

// The viewer's keys as --help and the manual page name them, a row of the key table each.
std::array<KeyHelpRow, 12> viewerKeyHelp();

// The keys whose frames are drawn ahead while the viewer waits, as the keyboard delivers them:
// the first key of each row that moves the page.
std::span<const std::string_view> drawnAheadKeys();

#pragma once

#include "console/keyString.h"
#include "document/documentTable.h"
#include "viewer/viewState.h"

#include <array>
#include <span>
#include <string_view>

// Runs the action of the key table's row that holds key, or shows the help box when no
// row does.
void dispatchKey(ViewState& state, const KeyString& key, const DocumentTable& document);

// The key strings of one row of the key table; unused slots are empty.
using KeyRowKeys = std::array<std::string_view, 4>;

// The key strings of every row, in the order in which the rows are tested.
std::array<KeyRowKeys, 10> keyTableKeys();

// The keys whose frames are drawn ahead while the viewer waits, as the keyboard delivers them:
// those that move the page, Page Down, Down, Up, Page Up, End and Home.
std::span<const std::string_view> drawnAheadKeys();

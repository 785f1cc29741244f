#pragma once

#include "document/documentSize.h"

#include <array>
#include <string_view>

// The document's lines as stored, double quotes as quote marks.
extern const std::array<std::string_view, document::lineCount> storedLines;

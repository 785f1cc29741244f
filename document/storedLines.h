#pragma once

#include <span>
#include <string_view>

// The document's lines as stored, double quotes as quote marks: the table that the build
// generates from the text, one for each text that a program carries.
extern const std::span<const std::string_view> storedLines;

#pragma once

#include <string>
#include <string_view>
#include <vector>

// The file that carries a converted text into the program: the table of stored lines, plain
// ASCII C++ whatever bytes the lines hold.
namespace document {

// A C++ string literal holding exactly these bytes. Bytes outside printable ASCII are
// written as three-digit octal escapes, which, unlike hex escapes, cannot swallow a
// digit or letter that follows them.
std::string stringLiteral(std::string_view bytes);

// The source that defines storedLines. textName names the text in the file's heading.
std::string storedLinesSource(const std::vector<std::string>& lines, std::string_view textName);

} // namespace document

#pragma once

#include <string>

namespace bench {

// Runs lectern with its output going into a pipe, where it prints its document instead of
// showing it, and saves what it printed as path. Throws when lectern prints nothing or
// fails.
void exportDocument(const std::string& lectern, const std::string& path);

} // namespace bench

#pragma once

#include "terminal/input/terminalKey.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace terminal {

// The key strings of a terminfo entry, sorted by their bytes for lookup.
class TerminfoKeys {
  public:
    // No entry: no key strings.
    TerminfoKeys() = default;

    // The key strings of the description that terminfo::loadEntry loaded.
    static TerminfoKeys ofLoadedEntry();

    // The key whose string is exactly these bytes.
    std::optional<TerminalKey> find(std::string_view bytes) const;

  private:
    struct Row {
        std::string bytes;
        TerminalKey key;
    };
    static bool before(const Row& row, std::string_view bytes);

    std::vector<Row> rows;
};

} // namespace terminal

#include "terminal/terminfoKeys.h"

#include "terminal/keySequences.h"

#include <algorithm>
#include <term.h>

namespace terminal {

TerminfoKeys TerminfoKeys::ofLoadedEntry() {
    TerminfoKeys keys;
    if (cur_term == nullptr) {
        return keys;
    }
    for (const keySequences::KeyCapability& capability : keySequences::keyCapabilities) {
        const char* value = tigetstr(capability.name);
        // tigetstr answers (char*)-1 for a name that is not a string capability. A string of
        // one byte adds nothing to what the bytes mean by themselves.
        if (value != nullptr && value != reinterpret_cast<const char*>(-1) && value[0] != '\0' &&
            value[1] != '\0') {
            keys.rows.push_back({value, capability.key});
        }
    }
    // Where two capabilities share a string, the first in the table keeps it.
    std::stable_sort(keys.rows.begin(), keys.rows.end(),
                     [](const Row& a, const Row& b) { return a.bytes < b.bytes; });
    const auto duplicates =
        std::unique(keys.rows.begin(), keys.rows.end(),
                    [](const Row& a, const Row& b) { return a.bytes == b.bytes; });
    keys.rows.erase(duplicates, keys.rows.end());
    return keys;
}

std::optional<TerminalKey> TerminfoKeys::find(std::string_view bytes) const {
    const auto row = std::lower_bound(rows.begin(), rows.end(), bytes,
                                      [](const Row& r, std::string_view b) { return r.bytes < b; });
    if (row == rows.end() || row->bytes != bytes) {
        return std::nullopt;
    }
    return row->key;
}

} // namespace terminal

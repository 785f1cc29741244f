#include "terminal/input/terminfoKeys.h"

#include "terminal/input/keySequences.h"

#include <algorithm>
#include <term.h>

namespace terminal {

bool TerminfoKeys::before(const Row& row, std::string_view bytes) {
    return row.bytes < bytes;
}

TerminfoKeys TerminfoKeys::ofLoadedEntry() {
    TerminfoKeys keys;
    if (cur_term == nullptr) {
        return keys;
    }
    for (const keySequences::KeyCapability& capability : keySequences::keyCapabilities) {
        const char* value = tigetstr(capability.name);
        // tigetstr answers (char*)-1 for a name that is not a string capability. A string of
        // one byte adds nothing to what the bytes mean by themselves.
        if (value == nullptr || value == reinterpret_cast<const char*>(-1) || value[0] == '\0' ||
            value[1] == '\0') {
            continue;
        }
        // Kept in order as they come; where two capabilities share a string, the first in the
        // table keeps it.
        const std::string_view bytes(value);
        const auto place = std::lower_bound(keys.rows.begin(), keys.rows.end(), bytes, before);
        if (place == keys.rows.end() || place->bytes != bytes) {
            keys.rows.insert(place, {std::string(bytes), capability.key});
        }
    }
    return keys;
}

std::optional<TerminalKey> TerminfoKeys::find(std::string_view bytes) const {
    const auto row = std::lower_bound(rows.begin(), rows.end(), bytes, before);
    if (row == rows.end() || row->bytes != bytes) {
        return std::nullopt;
    }
    return row->key;
}

} // namespace terminal

#include "terminal/input/terminfoKeys.h"

#include "terminal/input/keySequences.h"
#include "terminal/terminfo/entry.h"

#include <algorithm>

namespace terminal {

bool TerminfoKeys::before(const Row& row, std::string_view bytes) {
    return row.bytes < bytes;
}

TerminfoKeys TerminfoKeys::ofLoadedEntry() {
    TerminfoKeys keys;
    for (const keySequences::KeyCapability& capability : keySequences::keyCapabilities) {
        const std::string value = terminfo::stringCapability(capability.name);
        // A string of one byte adds nothing to what the bytes mean by themselves.
        if (value.size() < 2) {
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

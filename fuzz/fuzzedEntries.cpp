#include "fuzz/fuzzedEntries.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <term.h>
#include <unistd.h>
#include <vector>

namespace fuzzedEntries {
namespace {

std::string stringOf(const char* name) {
    const char* value = tigetstr(name);
    return value == nullptr || value == reinterpret_cast<const char*>(-1) ? "" : value;
}

std::size_t indexOf(CharacterSets sets) {
    return (sets.g0Lines ? 1u : 0u) | (sets.g1Lines ? 2u : 0u) | (sets.shiftedOut ? 4u : 0u);
}

// The states reachable from start through the strings, start included.
std::vector<CharacterSets> reachable(CharacterSets start, const std::vector<std::string>& strings) {
    std::vector<CharacterSets> found{start};
    std::array<bool, 8> seen{};
    seen[indexOf(start)] = true;
    for (std::size_t next = 0; next < found.size(); ++next) {
        for (const std::string& bytes : strings) {
            const CharacterSets after = afterBytes(found[next], bytes);
            if (!seen[indexOf(after)]) {
                seen[indexOf(after)] = true;
                found.push_back(after);
            }
        }
    }
    return found;
}

bool drawsLinesNow(CharacterSets sets) {
    return sets.shiftedOut ? sets.g1Lines : sets.g0Lines;
}

std::array<TERMINAL*, names.size()> loaded{};

// tiparm keeps the strings that it has parsed in the entry, in a tree that memcheck can follow
// only through tagged pointers: freed at exit, they are not taken for lost.
void freeEntries() {
    for (TERMINAL*& entry : loaded) {
        if (entry != nullptr) {
            del_curterm(entry);
            entry = nullptr;
        }
    }
}

} // namespace

void use(std::size_t entry) {
    if (loaded[entry] == nullptr) {
        if (std::all_of(loaded.begin(), loaded.end(), [](TERMINAL* one) { return !one; })) {
            std::atexit(freeEntries);
        }
        // Not a terminal, so that the entry's own size is read and no terminal is touched.
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        int error = 0;
        setupterm(names[entry], nowhere, &error);
        close(nowhere);
        loaded[entry] = cur_term;
    }
    set_curterm(loaded[entry]);
}

CharacterSets afterBytes(CharacterSets sets, std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const char byte = bytes[at];
        if (byte == '\x0e' || byte == '\x0f') {
            sets.shiftedOut = byte == '\x0e';
        } else if (byte == '\x1b' && at + 2 < bytes.size() &&
                   (bytes[at + 1] == '(' || bytes[at + 1] == ')')) {
            const bool lineDrawing = bytes[at + 2] == '0';
            (bytes[at + 1] == '(' ? sets.g0Lines : sets.g1Lines) = lineDrawing;
            at += 2;
        }
    }
    return sets;
}

bool entryCanRecover(CharacterSets found, bool drawsLines) {
    const std::string enter = stringOf("smacs");
    const std::string exit = stringOf("rmacs");
    const std::vector<std::string> strings{enter, exit, stringOf("enacs"), stringOf("sgr0")};
    const bool linesInUse = drawsLines && !enter.empty();
    for (const CharacterSets start : reachable(found, strings)) {
        bool keeps = true;
        for (const CharacterSets state : reachable(start, strings)) {
            keeps = keeps && !drawsLinesNow(afterBytes(state, exit)) &&
                    (!linesInUse || drawsLinesNow(afterBytes(state, enter)));
        }
        if (keeps) {
            return true;
        }
    }
    return false;
}

} // namespace fuzzedEntries

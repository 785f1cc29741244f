#include "fuzz/fuzzedEntries.h"

#include "fuzz/invariant.h"
#include "pty/terminfoEntry.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace fuzzedEntries {
namespace {

std::size_t indexOf(CharacterSets sets) {
    // One bit per flag gives 0 to 7: line drawing in G1 while shifted out is 2 + 4 = 6.
    return (sets.g0Lines ? 1u : 0u) | (sets.g1Lines ? 2u : 0u) | (sets.shiftedOut ? 4u : 0u);
}

// The states reachable from start through the strings, start included.
std::vector<CharacterSets> reachable(CharacterSets start, const std::vector<std::string>& strings) {
    std::vector<CharacterSets> found{start};
    std::array<bool, 8> seen{};
    seen[indexOf(start)] = true;
    // The list grows during the loop, hence the index; seen admits each state once, so it ends
    // after at most eight.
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

} // namespace

void use(std::size_t entry) {
    // tiparm keeps the strings that it has parsed in the entry, in a tree that memcheck can
    // follow only through tagged pointers: freed at exit, they are not taken for lost.
    [[maybe_unused]] static const int releasedAtExit = std::atexit(pty::releaseTerminfoEntry);
    // Loaded again only when another entry was the last one drawn with.
    static std::size_t loaded = names.size();
    if (entry != loaded) {
        require(pty::loadTerminfoEntry(names[entry]), "a terminfo entry is missing");
        loaded = entry;
    }
}

CharacterSets afterBytes(CharacterSets sets, std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const char byte = bytes[at];
        if (byte == '\x0e' || byte == '\x0f') {
            sets.shiftedOut = byte == '\x0e';
        } else if (byte == '\x1b' && at + 2 < bytes.size() &&
                   (bytes[at + 1] == '(' || bytes[at + 1] == ')')) {
            // Any designator but 0 counts as text. A sequence split between two calls is not
            // recognised.
            const bool lineDrawing = bytes[at + 2] == '0';
            (bytes[at + 1] == '(' ? sets.g0Lines : sets.g1Lines) = lineDrawing;
            at += 2;
        }
    }
    return sets;
}

bool entryCanRecover(CharacterSets found, bool drawsLines) {
    const std::string enter = pty::terminfoString("smacs");
    const std::string exit = pty::terminfoString("rmacs");
    const std::vector<std::string> strings{enter, exit, pty::terminfoString("enacs"),
                                           pty::terminfoString("sgr0")};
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

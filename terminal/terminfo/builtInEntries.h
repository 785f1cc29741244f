#pragma once

#include <span>
#include <string_view>

// Descriptions of xterm-256color and screen-256color kept in the program, for a terminal
// whose own terminfo entry the host lacks, as on a server reached over ssh from a newer
// terminal: most terminals speak the control sequences of one of the two.
namespace terminal::terminfo {

struct StringCapability {
    std::string_view name;
    std::string_view value;
};

struct BuiltInEntry {
    std::string_view name;
    // Only the capabilities and key strings that lectern reads, as Debian ships the entry.
    std::span<const StringCapability> strings;
    int colours;
    bool backgroundColourErase;
};

extern const BuiltInEntry xterm256Colour;
extern const BuiltInEntry screen256Colour;

// The built-in entry for a terminal type of a family that speaks xterm's or screen's control
// sequences, or null for any other type.
const BuiltInEntry* builtInEntryFor(std::string_view term);

} // namespace terminal::terminfo

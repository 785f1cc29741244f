#pragma once

#include "terminal/terminfo/builtInEntries.h"

#include <string>

// The description of the terminal that everything sent and read is planned from: the
// terminfo entry that TERM names, or, where the host lacks that entry, a built-in one of the
// same family. Loaded once at start, as setupterm loads an entry.
namespace terminal::terminfo {

struct Loaded {
    // Why the terminal cannot be used, for the caller to put after the program's name;
    // empty when a description is loaded.
    std::string problem;
    // The built-in entry standing in for TERM's, or null when TERM's own entry is loaded.
    const BuiltInEntry* builtIn = nullptr;
};

// Loads the description of the terminal of type term on fd. A type that cannot move the
// cursor, an unknown type of no family that lectern knows and a missing TERM are refused.
Loaded loadEntry(const char* term, int fd);

// A string capability of the loaded description, or empty where it has none; extended ones
// such as BE are found by name too.
std::string stringCapability(const char* name);
// A number capability, or -1 where the description has none.
int numberCapability(const char* name);
bool flagCapability(const char* name);

// What to tell the user, once the terminal is restored, of a built-in entry used for term.
std::string builtInEntryNotice(const char* term, const BuiltInEntry& builtIn);

} // namespace terminal::terminfo

#pragma once

#include <string>

// A terminfo entry loaded by name as the current one, for tigetstr, tiparm and the readers of
// capabilities and keys, in the tests, the fuzzers and the benchmarks. It is loaded for no
// terminal, so the entry's own size stands and the terminal the tests run in is never asked.
// This header keeps clear of term.h, whose macros take names such as columns and lines.
namespace pty {

// Frees the entry loaded before, then loads the named one. False when there is no such entry.
bool loadTerminfoEntry(const char* name);

// Frees the current entry, if any. tiparm keeps its parsed strings in the entry, in a tree
// that memcheck can follow only through tagged pointers, so a program run under memcheck
// frees the last entry before it exits.
void releaseTerminfoEntry();

// A string capability of the current entry, empty where the entry has none.
std::string terminfoString(const char* name);

} // namespace pty

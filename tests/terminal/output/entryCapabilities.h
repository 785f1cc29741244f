#pragma once

// What the frame encoder's tests share: a real terminfo entry, loaded as the backend loads
// it at start, and the bytes of its capabilities.
#include "pty/terminfoEntry.h"
#include "terminal/output/capabilities.h"

#include <gtest/gtest.h>
#include <string>
#include <term.h>

namespace terminfoEntry {

inline terminal::TerminalCapabilities load(const char* term, bool utf8,
                                           terminal::ColourSettings settings) {
    EXPECT_TRUE(pty::loadTerminfoEntry(term)) << term;
    return terminal::readCapabilities(utf8, settings);
}

inline std::string cup(int row, int column) {
    return tiparm(tigetstr("cup"), row - 1, column - 1);
}

inline std::string cap(const char* name) {
    return tigetstr(name);
}

// The move to the top left: home where the entry has it and it is shorter than cup.
inline std::string topLeft() {
    const char* home = tigetstr("home");
    const std::string address = cup(1, 1);
    return home != nullptr && home != reinterpret_cast<const char*>(-1) &&
                   std::string(home).size() < address.size()
               ? std::string(home)
               : address;
}

inline std::string capWith(const char* name, int value) {
    return tiparm(tigetstr(name), value);
}

} // namespace terminfoEntry

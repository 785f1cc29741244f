#pragma once

// What the frame encoder's tests share: a real terminfo entry, loaded as the backend loads
// it at start, and the bytes of its capabilities.
#include "terminal/capabilities.h"

#include <gtest/gtest.h>
#include <string>
#include <term.h>

namespace terminfoEntry {

inline terminal::TerminalCapabilities load(const char* term, bool utf8,
                                           terminal::ColourSettings settings) {
    if (cur_term != nullptr) {
        del_curterm(cur_term);
    }
    int error = 0;
    EXPECT_EQ(setupterm(term, 1, &error), 0) << term;
    return terminal::readCapabilities(utf8, settings);
}

inline std::string cup(int row, int column) {
    return tiparm(tigetstr("cup"), row - 1, column - 1);
}

inline std::string cap(const char* name) {
    return tigetstr(name);
}

inline std::string capWith(const char* name, int value) {
    return tiparm(tigetstr(name), value);
}

} // namespace terminfoEntry

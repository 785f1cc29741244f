#include "pty/terminfoEntry.h"

#include <term.h>

namespace pty {

bool loadTerminfoEntry(const char* name) {
    releaseTerminfoEntry();
    int error = 0;
    return setupterm(name, -1, &error) == 0;
}

void releaseTerminfoEntry() {
    if (cur_term != nullptr) {
        del_curterm(cur_term);
    }
}

std::string terminfoString(const char* name) {
    const char* value = tigetstr(name);
    // tigetstr answers (char*)-1 for a name that is not a string capability.
    return value == nullptr || value == reinterpret_cast<const char*>(-1) ? "" : value;
}

} // namespace pty

#include "pty/terminfoEntry.h"

#include "terminal/terminfo/entry.h"

#include <term.h>

namespace pty {

// Through the program's own loader, so that the readers of capabilities and keys, which read
// through it, read this entry and never a built-in one that an earlier test left in use.
bool loadTerminfoEntry(const char* name) {
    const terminal::terminfo::Loaded loaded = terminal::terminfo::loadEntry(name, -1);
    return loaded.builtIn == nullptr && cur_term != nullptr;
}

void releaseTerminfoEntry() {
    if (cur_term != nullptr) {
        del_curterm(cur_term);
    }
}

std::string terminfoString(const char* name) {
    return terminal::terminfo::stringCapability(name);
}

} // namespace pty

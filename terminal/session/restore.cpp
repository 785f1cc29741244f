/*
 * Keeps undo bytes in a list and replays the marked ones backwards, then resets the terminal
 * settings. Both ways of restoring end in putSettingsBack, which clears the marks, so a second
 * restore writes nothing until changes are marked again.
 */
#include "terminal/session/restore.h"

#include "terminal/session/writeFully.h"

#include <unistd.h>

namespace terminal {

RestoreList::Step RestoreList::add(std::string undo) {
    steps.push_back(UndoStep{std::move(undo), false});
    return steps.size() - 1;
}

void RestoreList::setUndo(Step step, std::string_view undo) {
    steps[step].bytes.assign(undo);
}

std::string RestoreList::undoBytes() const {
    std::string bytes;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (step->made) {
            bytes += step->bytes;
        }
    }
    return bytes;
}

void RestoreList::putSettingsBack() {
    if (settingsChanged) {
        // TCSADRAIN lets undo bytes already written to this terminal go out before the settings
        // change.
        tcsetattr(settingsFd, TCSADRAIN, &found);
        settingsChanged = false;
    }
    for (UndoStep& step : steps) {
        step.made = false;
    }
}

// In one write where the terminal takes it, waiting while it is full: the bytes are few, and
// a terminal that refuses them is gone.
void RestoreList::restore(bool canWrite) {
    if (canWrite) {
        writeFully(outputFd, undoBytes());
    }
    putSettingsBack();
}

void RestoreList::restoreFromSignal() {
    // Walks the steps directly, since the string that undoBytes builds may allocate.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        const char* bytes = step->bytes.data();
        std::size_t left = step->made ? step->bytes.size() : 0;
        while (left > 0) {
            const ssize_t written = write(outputFd, bytes, left);
            if (written <= 0) {
                // A failed write gives up this step only; the remaining ones are still tried.
                break;
            }
            bytes += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    putSettingsBack();
}

} // namespace terminal

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <termios.h>
#include <vector>

namespace terminal {

// Putting the terminal back as it was found: one list of every change that the program may
// make, built at start with the bytes that undo each, and the settings found on the
// terminal. A change is marked as made when it is made; restoring undoes those made, the
// last in the list first, the settings last of all, and marks them undone. Nothing is
// added once the run is under way, so that restoring allocates nothing on the fatal signals'
// path.
class RestoreList {
  public:
    // A change that the list holds, in the order of the list.
    using Step = std::size_t;

    // The bytes go to outputFd, the settings back to settingsFd.
    RestoreList(int output, int settingsOf, const termios& foundSettings)
        : outputFd(output), settingsFd(settingsOf), found(foundSettings) {}

    // A change and the bytes that undo it, such as turning auto-margins back on; only at
    // start.
    Step add(std::string undo);
    // Bytes that change with the terminal, such as those that set the scroll region back to
    // its whole height.
    void setUndo(Step step, std::string_view undo);
    void made(Step step) { steps[step].made = true; }
    // The terminal's settings changed.
    void settingsMade() { settingsChanged = true; }

    // What restoring writes now, in order.
    std::string undoBytes() const;
    // Writes what undoes the changes made, then puts the settings back. Without a terminal
    // to write to, only the settings are put back.
    void restore(bool canWrite);
    // As restore(true), with write and tcsetattr alone, from a handler of a fatal signal.
    void restoreFromSignal();

  private:
    struct UndoStep {
        std::string bytes;
        bool made = false;
    };

    void putSettingsBack();

    int outputFd;
    int settingsFd;
    termios found;
    bool settingsChanged = false;
    std::vector<UndoStep> steps;
};

} // namespace terminal

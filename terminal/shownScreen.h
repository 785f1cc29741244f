#pragma once

#include "console/console.h"
#include "terminal/output/capabilities.h"
#include "terminal/output/frame.h"
#include "terminal/output/shownRows.h"
#include "terminal/session/restore.h"
#include "terminal/session/terminalModes.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace terminal {

// The modes that the program turns on, in order, where the entry has them: the alternate
// screen, so that the shell's comes back afterwards, left last once every other mode is
// undone; pastes bracketed and, where reportMouse says so, the mouse reported; auto-margins
// off, so that a write to column 80 of row 25 cannot scroll the screen; and keypad mode, in
// which the terminal sends the keys that its terminfo entry names, the keypad's Enter among
// them, which it otherwise sends as a line feed in some terminals.
std::vector<TerminalMode> modesTurnedOn(const TerminalCapabilities& capabilities, bool reportMouse);

// The PC screen as one terminal shows it: the frame encoder, the notice that stands in for
// the screen while the terminal is too small, and the frames drawn ahead. What the frames
// change on the terminal is marked on the restore list as it goes out.
class ShownScreen {
  public:
    ShownScreen(const TerminalCapabilities& capabilities, RestoreList& restoreList);

    bool tooSmall() const { return small; }
    // Bytes to go out in front of the next frame, such as the modes turned on.
    void send(std::string_view bytes) { encoder.send(bytes); }
    void noteWritten(int row, int column, std::size_t length) {
        encoder.noteWritten(row, column, length);
    }
    void noteScrolled() { encoder.noteScrolled(); }
    // The model has been cleared by "cls".
    void cleared();

    // Terminals reflow or clear what they show when resized, and a shell writes over the
    // screen while the viewer is stopped: the whole terminal is cleared, so that nothing stays
    // beside or below the PC screen, and the screen is drawn anew from the model, or, on a
    // terminal too small for it, replaced by a notice until the terminal is large enough
    // again. Also at start, for what the shell left there. The frames drawn ahead are
    // forgotten: they were for the terminal as it was.
    void redraw(int width, int height);
    // What brings the terminal to show the screen, with whatever was sent before it; the
    // caller writes it and then calls written. While the terminal is too small the viewer goes
    // on against the model alone.
    const std::string& frame(const console::Screen& screen);
    void written() { encoder.clearOutput(); }
    // The model's row that a row of the terminal shows in the screen's frame, where a click
    // on it lands.
    int modelRowAt(int terminalRow, const console::Screen& screen) const {
        return modelRowShown(screen, terminalRow, encoder.rowsShown());
    }

    // Where the terminal shows the screen and nothing waits to be written, drafts the frame of
    // each key in turn, for as long as mayGoOn holds before it.
    void drawAhead(const console::Screen& shown, std::span<const std::string_view> keys,
                   const console::FrameOfKey& frameOf, const std::function<bool()>& mayGoOn);
    // The bytes of the frame drafted for the input, where it is a key that one was drafted
    // for, or null; the caller writes them at once, before anything else is done for the key.
    const std::string* draftFor(const console::Input& input);
    // After each input, once the draft for it is written: the encoder knows the terminal as
    // that draft left it, so that the frame that the viewer draws for the key sends nothing
    // more. The drafts are forgotten, since any input may change what the next key shows.
    void inputTaken();

  private:
    struct KeyDraft {
        KeyString key;
        Draft draft;
    };

    // Marks what the frames have changed so far for restoring.
    void noteChanges();

    FrameEncoder encoder;
    RestoreList& restore;
    RestoreList::Step attributesStep;
    RestoreList::Step alternateSetStep;
    RestoreList::Step cursorStep;
    RestoreList::Step regionStep;
    bool small = false;
    std::vector<KeyDraft> drafts;
    // The draft that draftFor gave.
    KeyDraft* sent = nullptr;
};

} // namespace terminal

#pragma once

#include "pty/screenSnapshot.h"

#include <vterm_keycodes.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct VTerm VTerm;
typedef struct VTermScreen VTermScreen;

// A terminal emulated by libvterm, with an alternate screen: it takes a program's output,
// shows the screen that the output draws, and sends keys as the terminal would in the modes
// that the program has set.
namespace pty {

// Whether bold text in one of the eight dark colours shows in its bright form, as xterm
// shows it, or in the colour sent.
enum class BoldColours { bright, asSent };

// How the terminal takes the bytes it is fed: as UTF-8 or as one character a byte, and
// whether each line feed comes with a return before it, as the tty's output processing sends
// it where no pseudo-terminal stands between the program and the emulator.
struct FeedSettings {
    bool utf8 = true;
    bool newLinesTranslated = false;
};

class EmulatedScreen {
  public:
    // What the terminal sends back to the program: its keys and its answers to queries.
    using Reply = std::function<void(std::string_view bytes)>;

    EmulatedScreen(int rows, int columns, BoldColours boldColours, Reply reply = {},
                   FeedSettings feedSettings = {});
    ~EmulatedScreen();
    EmulatedScreen(const EmulatedScreen&) = delete;
    EmulatedScreen& operator=(const EmulatedScreen&) = delete;

    void feed(std::string_view bytes);
    void resize(int newRows, int newColumns);
    // A key as the terminal sends it now, in the normal or the application form of the cursor
    // keys, whichever the program has asked for.
    void press(VTermKey key);
    // The mouse moved to a cell, counted from 1, and a button pressed or released there, as
    // the terminal reports them in the form the program has asked for, if any: buttons 1 to
    // 3 from the left, 4 and 5 the wheel away from the user and towards.
    void mouseButton(int row, int column, int button, bool pressed);
    // What the terminal sends before and after pasted text, when the program has asked for
    // bracketed pastes.
    void startPaste();
    void endPaste();

    int rows() const { return rowCount; }
    int columns() const { return columnCount; }
    // Rows and columns count from 1.
    SnapshotCell cell(int row, int column) const;
    // Columns first to last of a row.
    std::vector<SnapshotCell> cells(int row, int first, int last) const;
    ScreenSnapshot snapshot() const;
    bool cursorVisible() const { return modes.cursorShown; }
    // Row and column of the cursor, hidden or not.
    std::pair<int, int> cursor() const;

    // Whether text written now would come out in the terminal's default attributes, and
    // whether a write past the last column would wrap: the modes a program must leave
    // behind. The second writes a probe onto the screen.
    bool penIsDefault() const;
    bool wrapsAtRightMargin();
    // Whether a line feed on the last row moves every row: no scroll region is left set.
    // Writes a probe onto the screen.
    bool scrollsWholeScreen();
    // The modes a program may set while it runs and must turn off on leaving: mouse reports,
    // bracketed paste and the alternate screen.
    bool reportsMouse() const { return modes.mouse != 0; }
    bool bracketsPastes();
    bool showsAlternateScreen() const { return modes.alternateScreen; }

    // What the terminal tells of its modes as the program sets them.
    struct Modes {
        bool cursorShown = true;
        int mouse = 0;
        bool alternateScreen = false;
    };

  private:
    int rowCount;
    int columnCount;
    Reply reply;
    bool newLinesTranslated;
    Modes modes;
    // The start of a mode sequence that the last output ended in, until the rest comes.
    std::string heldModeSequence;
    VTerm* terminal;
    VTermScreen* screen;
};

} // namespace pty

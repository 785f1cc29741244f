#pragma once

#include "console/screen.h"
#include "terminal/output/capabilities.h"
#include "terminal/output/painter.h"
#include "terminal/output/rowDrawing.h"
#include "terminal/output/scroll.h"
#include "terminal/output/terminalProfile.h"
#include "terminal/output/view.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace terminal {

// The changes made to the terminal that restoring must undo.
struct TerminalChanges {
    bool attributes = false;
    bool alternateSet = false;
    bool cursorHidden = false;
    bool scrollRegion = false;
};

// What the encoder knows of the terminal: what it shows, the cursor, pen, character set and
// scroll region as last sent, whether the cursor is shown, and so what restoring must undo.
struct EncoderState {
    TerminalView view;
    DrawState drawn;
    std::optional<bool> cursorVisible;
    bool hidCursor = false;

    TerminalChanges changes() const {
        return {drawn.attributesChanged, drawn.alternateSetEntered, hidCursor,
                drawn.regionTop != 0};
    }
};

// A frame drafted ahead: its bytes, and what the encoder knows of the terminal once they
// are written.
struct Draft {
    std::string bytes;
    EncoderState after;
};

// Turns the screen model into the bytes that bring one terminal to show it. It keeps what
// the terminal is known to show, the cursor, pen and character set as last sent, and the
// bytes that wait to be written; it sends only cells that differ from what the terminal
// shows, each row and each cursor motion the cheapest way by the costs of the entry's
// capabilities, and lets the terminal move a band of rows itself where that costs less.
class FrameEncoder {
  public:
    explicit FrameEncoder(const TerminalCapabilities& capabilities);

    // The bytes that wait to be written; clearOutput once they are.
    const std::string& output() const { return out; }
    void clearOutput() { out.clear(); }
    // Appends bytes planned elsewhere, such as those of the modes that the session turns on.
    void send(std::string_view modeBytes) { out += modeBytes; }

    // Notes a write of the model, as the console reports it before the write lands.
    void noteWritten(int row, int column, std::size_t length);
    // Notes that the model has scrolled up by a row: every cell may have changed.
    void noteScrolled();

    // Appends what brings the terminal from what it shows to the screen.
    void encodeFrame(const console::Screen& screen);
    // Appends what clears the terminal in its default colours with the cursor at the top
    // left. Until the program writes them, the cells show those blanks whatever the model
    // holds.
    void encodeClear();
    // For a terminal that may have been changed behind the program's back, after a resume
    // or a resize: forgets its modes and character sets, clears it, and leaves the next frame
    // to send the whole screen.
    void encodeRedraw();
    // As encodeRedraw, for a terminal that has been sent bytes that the encoder did not plan:
    // they may have set a scroll region too.
    void encodeRedrawOfUnknown();
    // Appends what clears the terminal and shows text alone at its top left in the default
    // colours, broken between words into lines of at most width characters, and forgets what
    // the terminal showed.
    void encodeNotice(std::string_view text, int width);
    // The terminal's height, to which a scroll region is set back.
    void setHeight(int height);
    // The terminal's width, to which an erase reaches.
    void setWidth(int width) { profile.capabilities.width = width; }
    // The terminal's rows that show the screen: all of them, or fewestRows on a terminal one
    // row short, whose last row shows the model's row that modelRowShown gives. Nothing is
    // drawn or scrolled below them.
    void setRowsShown(int rows);
    int rowsShown() const { return shownRows; }

    // A frame drafted ahead, for a screen that the program may come to show. Only where
    // nothing waits to be written and the terminal shows the screen, every cell of it the
    // program's: beginDraft is false otherwise, and there is no draft. After it the notes of
    // writes land as ever; endDraft gives what would bring the terminal to the drafted screen
    // and leaves the encoder as it was at beginDraft, ready for the next draft of the same
    // shown screen. Once the draft's bytes are written,
    // adoptDraft makes what the encoder knows what they leave.
    bool beginDraft(const console::Screen& shown);
    Draft endDraft(const console::Screen& drafted);
    void adoptDraft(Draft draft) { known = std::move(draft.after); }

    TerminalChanges changes() const { return known.changes(); }
    // What sets the scroll region back to the whole terminal, for restoring.
    const std::string& wholeRegionBytes() const { return scrolling.wholeRegionBytes(); }

  private:
    void encodeShown(const console::Screen& shown);
    bool beginDraftOfShown(const console::Screen& shown);
    void showCursor(bool visible);
    bool moveBand(const Scroll& scroll, Painter& painter, const console::Screen& screen,
                  const std::bitset<console::rowCount + 1>& changed);
    int rowsCost(TerminalView& shown, Painter& painter, const console::Screen& screen, int first,
                 int last) const;
    void drawScrolled(const Scroll& scroll, Painter& painter, TerminalView& scrolled,
                      const console::Screen& screen,
                      const std::bitset<console::rowCount + 1>& changed) const;
    void leaveRegion(Painter& painter, const std::bitset<console::rowCount + 1>& changed,
                     const console::Screen& screen) const;
    RowMatches matchRows(const console::Screen& screen) const;
    void drawRows(Painter& painter, const console::Screen& screen, const RowMatches& rows,
                  bool bandMoved);
    void forgetTerminal();

    TerminalProfile profile;
    Scrolling scrolling;
    EncoderState known;
    int shownRows = console::rowCount;
    // What the encoder knew at beginDraft, put back at endDraft.
    EncoderState beforeDraft;
    std::string out;
    // The ways of drawing a row that are weighed whole go here first.
    mutable RowDrafts drafts;
    // A frame drafted with a band of rows moved, sent if it costs less.
    std::string scrolledBytes;
};

} // namespace terminal

#pragma once

#include "console/screen.h"
#include "terminal/output/pen.h"
#include "terminal/output/terminalProfile.h"

#include <optional>
#include <string>

namespace terminal {

// The cursor, pen and character set as the terminal has them after what was sent so far.
struct DrawState {
    // 0 while unknown.
    int row = 0;
    int column = 0;
    std::optional<Pen> pen;
    std::optional<bool> alternateSet;
    // Whether enacs has gone out since the terminal was last found in an unknown state.
    bool setsEnabled = false;
    // The first and last row of the scroll region as set, 0 and 0 while it is the whole
    // terminal, -1 and -1 where a region was set and the terminal may have changed it since.
    // A region is left set from one frame to the next while nothing is drawn outside it, so
    // that a page moved again and again sets it once.
    int regionTop = 0;
    int regionBottom = 0;
    // Changes made to the terminal that restoring must undo.
    bool attributesChanged = false;
    bool alternateSetEntered = false;
};

// Draws on the terminal: sends the bytes of each step, or, without anywhere to send them,
// only adds up what they would cost. A way of drawing is weighed with one that only adds up,
// then sent by the same steps.
class Painter {
  public:
    Painter(const TerminalProfile& terminal, const DrawState& state, std::string* bytes)
        : profile(&terminal), drawn(state), out(bytes) {}

    // A painter that goes on from here only adding up.
    Painter weighing() const { return Painter(*profile, drawn, nullptr); }
    // A painter that goes on from here into bytes of its own where this one sends, and only
    // adds up where it does not: a way of drawing that may be taken whole or dropped.
    Painter draft(std::string& bytes) const {
        if (out == nullptr) {
            return weighing();
        }
        bytes.clear();
        return Painter(*profile, drawn, &bytes);
    }
    // Goes on as a draft of this painter went: takes its bytes, what they cost and where they
    // left the terminal.
    void take(const Painter& draft, const std::string& bytes) {
        if (out != nullptr) {
            out->append(bytes);
        }
        spent += draft.spent;
        drawn = draft.drawn;
    }

    const DrawState& state() const { return drawn; }
    // Whether the bytes are sent, not only added up.
    bool sends() const { return out != nullptr; }
    int cost() const { return spent; }

    // The cheapest motion there.
    void moveTo(int row, int column);
    int moveCost(int row, int column) const {
        return drawn.row == row && drawn.column == column
                   ? 0
                   : profile->motion.cost(drawn.row, drawn.column, row, column);
    }
    void usePen(const Pen& pen);
    int penCost(const Pen& pen) const { return profile->pens.cost(drawn.pen, pen); }
    // Draws count glyphs where the cursor is, in the pen, their bytes one after the other, all
    // in the set; where a write to the last column leaves the cursor differs between terminals.
    void drawRun(const char* bytes, int size, int count, const Pen& pen, CharacterSet set) {
        if (!(drawn.pen == pen)) {
            usePen(pen);
        }
        if (!drawn.setsEnabled) {
            enableSets();
        }
        if (set != CharacterSet::either && drawn.alternateSet != (set == CharacterSet::alternate)) {
            selectSet(set == CharacterSet::alternate);
        }
        spent += size;
        if (out != nullptr) {
            out->append(bytes, static_cast<std::size_t>(size));
        }
        drawn.column = drawn.column + count <= console::columnCount ? drawn.column + count : 0;
    }
    // Draws the cell as it looks, in its own pen.
    void draw(const console::Cell& cell) {
        const Glyph& glyph = profile->glyphs[profile->codeOf(cell)];
        drawRun(glyph.bytes.data(), glyph.size, 1, profile->penOf(cell), glyph.set);
    }
    void eraseToLineEnd();
    // The bytes of a capability without parameters.
    void send(const std::string& bytes);
    // Adds the cost of bytes that only the caller knows how to build.
    void spend(int cost) { spent += cost; }
    void noteRegion(int top, int bottom) {
        drawn.regionTop = top;
        drawn.regionBottom = bottom;
    }
    // After bytes that leave the cursor where the terminal pleases.
    void forgetPosition() {
        drawn.row = 0;
        drawn.column = 0;
    }

  private:
    void selectSet(bool alternate);
    void enableSets();

    const TerminalProfile* profile;
    DrawState drawn;
    std::string* out;
    int spent = 0;
};

} // namespace terminal

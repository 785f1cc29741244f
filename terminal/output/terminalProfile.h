#pragma once

#include "console/screen.h"
#include "terminal/output/capabilities.h"
#include "terminal/output/glyphs.h"
#include "terminal/output/motion.h"
#include "terminal/output/parameterString.h"
#include "terminal/output/pen.h"
#include "terminal/output/view.h"

#include <array>
#include <cstdint>
#include <string>

namespace terminal {

// Everything about one terminal that drawing on it needs, worked out once from its terminfo
// entry: the capabilities, the bytes and cost of each pen change, glyph, motion and erase,
// and how each cell of the model is drawn there.
class TerminalProfile {
  public:
    explicit TerminalProfile(const TerminalCapabilities& terminal);

    TerminalCapabilities capabilities;
    PenChanges pens;
    Glyphs glyphs;
    CursorMotion motion;
    std::string eraseLine;
    int eraseLineCost = 0;
    ParameterString eraseCharacters;
    std::string enterAlternateSet;
    std::string exitAlternateSet;
    std::string enableAlternateSet;
    // Where the entry selects its sets by Shift Out and Shift In, what puts ASCII into G0,
    // which Shift In selects for text; empty for any other entry.
    std::string designateTextSet;
    // Whether sgr0 also selects the normal character set, as it does where it holds rmacs.
    bool resetSelectsNormalSet = false;

    // The pen that draws the cell; a cleared cell's is the default pen.
    Pen penOf(const console::Cell& cell) const {
        if (cell.foreground >= 16) {
            return Pen{};
        }
        return terminal::penOf(cell.foreground, cell.background, capabilities.colourMode);
    }
    // The code that the cell shows: without colour, text in the colour of its ground is a
    // blank, as it is on the PC.
    std::uint8_t codeOf(const console::Cell& cell) const {
        return capabilities.colourMode == ColourMode::none && cell.foreground == cell.background
                   ? std::uint8_t{32}
                   : cell.code;
    }
    // Whether the cell looks exactly like a blank that an erase with the pen leaves; a cell
    // whose look is not known never does.
    bool looksErased(const console::Cell& cell, const Pen& pen) const {
        return cell != unknownCell && glyphs[codeOf(cell)].blank && penOf(cell) == pen;
    }
    bool widerThanTheScreen() const { return capabilities.width > console::columnCount; }
    // Whether erasing the rest of a row takes a count of cells, so that it stops at the PC
    // screen's last column on a terminal wider than it.
    bool erasesByCount() const { return widerThanTheScreen() && eraseCharacters.present(); }
    // Whether an erase reaches past the PC screen's last column: on a terminal wider than
    // it, without an erase of a count of cells.
    bool erasesPastTheScreen() const { return widerThanTheScreen() && !erasesByCount(); }
    bool mayErase() const { return erasesByCount() || !eraseLine.empty(); }
    // What erasing the rest of a row costs at least.
    int eraseAtLeast() const { return erasesByCount() ? eraseCharacters.cost(1) : eraseLineCost; }
    // Whether an erase with the pen leaves blanks in it on every terminal of the entry: with
    // bce the erase takes the pen's colours, though what it does with reverse differs between
    // terminals; without bce it leaves the default colours, and some terminals take the pen's
    // all the same, so only the default pen is sure. Past the PC screen, only the default pen
    // keeps the cells beyond its last column blank in the default colours.
    bool erasesIn(const Pen& pen) const {
        return capabilities.erasesInBackground && !erasesPastTheScreen() ? !pen.reverse
                                                                         : pen == Pen{};
    }
    // Whether the rows that a scroll brings in are blank in the pen on every terminal of the
    // entry: as an erase leaves them, and past the PC screen in the default colours, which
    // only the default pen keeps.
    bool scrollsIn(const Pen& pen) const {
        return erasesIn(pen) && (!widerThanTheScreen() || pen == Pen{});
    }
};

} // namespace terminal

#include "console/terminalFrame.h"

#include "console/asciiGlyphs.h"
#include "console/cp437.h"
#include "console/pcColours.h"
#include "console/terminalUtf8.h"

#include <algorithm>
#include <cstdlib>
#include <term.h>
#include <utility>

namespace terminal {
namespace {

using console::Cell;
using console::columnCount;
using console::rowCount;

std::string* sink = nullptr;

int putToSink(int byte) {
    *sink += static_cast<char>(byte);
    return byte;
}

// tputs rather than a plain copy, so that the padding some entries carry is handled.
void putString(std::string& out, const char* formatted) {
    if (formatted == nullptr) {
        return;
    }
    sink = &out;
    tputs(formatted, 1, putToSink);
    sink = nullptr;
}

void put(std::string& out, const TerminalCapabilities& capabilities, Capability capability) {
    const std::string& value = capabilities[capability];
    if (!value.empty()) {
        putString(out, value.c_str());
    }
}

template <typename... Parameters>
void put(std::string& out, const TerminalCapabilities& capabilities, Capability capability,
         Parameters... parameters) {
    const std::string& value = capabilities[capability];
    if (!value.empty()) {
        putString(out, tiparm(value.c_str(), parameters...));
    }
}

// Most terminfo entries have no capability for 24-bit colour, even for terminals that
// understand it; a terminal that sets COLORTERM to truecolor or 24bit promises the ISO 8613-6
// form, so this is the one sequence built here rather than read from terminfo.
void putDirectColourSgr(std::string& out, bool foreground, pcColours::Rgb rgb) {
    out += "\x1b[";
    out += foreground ? "38" : "48";
    for (const int part : {2, int{rgb.red}, int{rgb.green}, int{rgb.blue}}) {
        out += ';';
        out += std::to_string(part);
    }
    out += 'm';
}

void putColour(std::string& out, const TerminalCapabilities& capabilities, bool foreground,
               int colour) {
    if (capabilities.colourMode != ColourMode::direct) {
        put(out, capabilities, foreground ? Capability::foreground : Capability::background,
            colour);
        return;
    }
    const pcColours::Rgb rgb = pcColours::palette[static_cast<std::size_t>(colour)];
    const Capability rgbCapability =
        foreground ? Capability::rgbForeground : Capability::rgbBackground;
    if (capabilities.packedRgbColours) {
        put(out, capabilities, foreground ? Capability::foreground : Capability::background,
            (int{rgb.red} << 16) | (int{rgb.green} << 8) | int{rgb.blue});
    } else if (capabilities[rgbCapability].empty()) {
        putDirectColourSgr(out, foreground, rgb);
    } else {
        put(out, capabilities, rgbCapability, int{rgb.red}, int{rgb.green}, int{rgb.blue});
    }
}

int ansiColour(int pcColour) {
    return pcColours::ansiOfPc[static_cast<std::size_t>(pcColour & 7)];
}

bool isBright(int pcColour) {
    return pcColour >= 8;
}

Pen penFor(const Cell& cell, ColourMode mode) {
    switch (mode) {
    case ColourMode::direct:
        return Pen{cell.foreground, cell.background, false, false};
    case ColourMode::sixteen:
        return Pen{ansiColour(cell.foreground) + (isBright(cell.foreground) ? 8 : 0),
                   ansiColour(cell.background), false, false};
    case ColourMode::eight:
        return Pen{ansiColour(cell.foreground), ansiColour(cell.background),
                   isBright(cell.foreground), false};
    case ColourMode::none:
        break;
    }
    // Without colour, what still tells cells apart is brightness: bright text is bold, and
    // dark text on a lighter ground is shown reversed.
    return Pen{-1, -1, isBright(cell.foreground),
               pcColours::lightness(cell.background) > pcColours::lightness(cell.foreground)};
}

void changePen(TerminalView& view, const Pen& wanted, const TerminalCapabilities& capabilities,
               std::string& out) {
    if (view.pen == wanted) {
        return;
    }
    // Bold and reverse can only be turned off by resetting every attribute.
    if (!view.pen || (view.pen->bold && !wanted.bold) || (view.pen->reverse && !wanted.reverse)) {
        put(out, capabilities, Capability::resetAttributes);
        view.pen = Pen{};
        // Some entries' sgr0 also leaves the alternate character set.
        view.alternateSet.reset();
    }
    Pen& current = *view.pen;
    if (wanted.bold && !current.bold) {
        put(out, capabilities, Capability::bold);
    }
    if (wanted.reverse && !current.reverse) {
        put(out, capabilities, Capability::reverse);
    }
    if (wanted.foreground != current.foreground) {
        putColour(out, capabilities, true, wanted.foreground);
    }
    if (wanted.background != current.background) {
        putColour(out, capabilities, false, wanted.background);
    }
    current = wanted;
    view.attributesChanged = true;
}

void switchAlternateSet(TerminalView& view, bool on, const TerminalCapabilities& capabilities,
                        std::string& out) {
    if (view.alternateSet == on) {
        return;
    }
    put(out, capabilities, on ? Capability::enterAlternateSet : Capability::exitAlternateSet);
    view.alternateSet = on;
    view.alternateSetEntered = view.alternateSetEntered || on;
}

void putGlyph(TerminalView& view, std::uint8_t code, const TerminalCapabilities& capabilities,
              std::string& out) {
    if (capabilities.utf8) {
        appendUtf8(out, code == 0 ? U' ' : cp437ToUnicode[code]);
        return;
    }
    const char alternate = capabilities.alternateGlyphs[code];
    if (alternate != 0) {
        switchAlternateSet(view, true, capabilities, out);
        out += alternate;
    } else {
        if (!capabilities[Capability::exitAlternateSet].empty()) {
            switchAlternateSet(view, false, capabilities, out);
        }
        out += asciiGlyphs::cp437ToAscii[code];
    }
}

void moveCursor(TerminalView& view, int row, int column, const TerminalCapabilities& capabilities,
                std::string& out) {
    if (view.cursorRow == row && view.cursorColumn == column) {
        return;
    }
    put(out, capabilities, Capability::cursorAddress, row - 1, column - 1);
    view.cursorRow = row;
    view.cursorColumn = column;
}

void showCursor(TerminalView& view, bool visible, const TerminalCapabilities& capabilities,
                std::string& out) {
    if (view.cursorVisible == visible) {
        return;
    }
    put(out, capabilities, visible ? Capability::showCursor : Capability::hideCursor);
    view.cursorVisible = visible;
    view.cursorHidden = view.cursorHidden || !visible;
}

// The cell as it looks: without colour, text in the colour of its ground is a blank, as it
// is on the PC.
Cell shownCell(Cell cell, ColourMode mode) {
    if (mode == ColourMode::none && cell.foreground == cell.background) {
        cell.code = 32;
    }
    return cell;
}

// The page's rows, 1 to 23, scroll as one band: the hint bar below them never moves.
constexpr int pageRows = 23;

std::size_t indexOf(int row, int column) {
    return static_cast<std::size_t>((row - 1) * columnCount + (column - 1));
}

// Sends every cell that differs from what the terminal is known to show.
void encodeCells(TerminalView& view, const console::Screen& screen,
                 const TerminalCapabilities& capabilities, std::string& out) {
    for (int row = 1; row <= rowCount; ++row) {
        for (int column = 1; column <= columnCount; ++column) {
            const std::size_t index = indexOf(row, column);
            const Cell& cell = screen.cells[index];
            const bool changed =
                view.cells[index] ? *view.cells[index] != cell : view.written[index];
            if (!changed) {
                continue;
            }
            const Cell shown = shownCell(cell, capabilities.colourMode);
            moveCursor(view, row, column, capabilities, out);
            changePen(view, penFor(shown, capabilities.colourMode), capabilities, out);
            putGlyph(view, shown.code, capabilities, out);
            view.cells[index] = cell;
            // Where a write to the last column leaves the cursor differs between terminals.
            view.cursorColumn = column < columnCount ? column + 1 : 0;
        }
    }
}

// Whether the terminal can move the page up (forward) or down inside a scroll region, and
// knows its height to set the region back to the whole terminal.
bool canScroll(const TerminalCapabilities& capabilities, bool forward) {
    const auto has = [&capabilities](Capability capability) {
        return !capabilities[capability].empty();
    };
    return has(Capability::scrollRegion) && capabilities.height >= rowCount &&
           (forward ? has(Capability::scrollForward) || has(Capability::scrollForwardBy)
                    : has(Capability::scrollReverse) || has(Capability::scrollReverseBy));
}

// Whether the terminal is known to show on row from what the screen holds on row to.
bool rowShows(const TerminalView& view, int from, const console::Screen& screen, int to) {
    for (int column = 1; column <= columnCount; ++column) {
        const std::optional<Cell>& known = view.cells[indexOf(from, column)];
        if (!known || *known != screen.cells[indexOf(to, column)]) {
            return false;
        }
    }
    return true;
}

// How many page rows would show what the screen holds after the page moved up by shift
// rows (down for a negative shift).
int rowsRightAfterScroll(const TerminalView& view, const console::Screen& screen, int shift) {
    int right = 0;
    for (int row = 1; row <= pageRows; ++row) {
        const int from = row + shift;
        if (from >= 1 && from <= pageRows && rowShows(view, from, screen, row)) {
            ++right;
        }
    }
    return right;
}

// The move of the page, up for a positive count, that leaves the most rows showing what
// the screen holds, the shortest of equals; 0 where no move beats none.
int bestScroll(const TerminalView& view, const console::Screen& screen,
               const TerminalCapabilities& capabilities) {
    int best = 0;
    int bestRight = rowsRightAfterScroll(view, screen, 0);
    // A move by distance keeps at most pageRows - distance rows.
    for (int distance = 1; pageRows - distance > bestRight; ++distance) {
        for (const int shift : {distance, -distance}) {
            if (!canScroll(capabilities, shift > 0)) {
                continue;
            }
            const int right = rowsRightAfterScroll(view, screen, shift);
            if (right > bestRight) {
                best = shift;
                bestRight = right;
            }
        }
    }
    return best;
}

// The shorter of the one-line capability sent count times and the counted one.
void putScrollLines(std::string& out, const TerminalCapabilities& capabilities, Capability oneLine,
                    Capability byCount, int count) {
    std::string repeated;
    if (!capabilities[oneLine].empty()) {
        const std::string once = capabilityOutput(capabilities, oneLine);
        for (int line = 0; line < count; ++line) {
            repeated += once;
        }
    }
    std::string counted;
    put(counted, capabilities, byCount, count);
    out += counted.empty() || (!repeated.empty() && repeated.size() <= counted.size()) ? repeated
                                                                                       : counted;
}

// Whether the cell, drawn, looks exactly like a blank that an erase with the pen left.
bool looksErased(const Cell& cell, const Pen& pen, ColourMode mode) {
    const Cell shown = shownCell(cell, mode);
    return (shown.code == 0 || shown.code == 32) && penFor(shown, mode) == pen;
}

// Moves the view's page rows as the terminal moved them. The rows that came in are blank:
// in the pen where the terminal erases with it, else in the default colours. A cell of the
// screen that looks just so is known to be shown, every other one is to be sent.
void shiftPage(TerminalView& view, int shift, const console::Screen& screen,
               const TerminalCapabilities& capabilities) {
    const auto pageBegin = view.cells.begin();
    const auto pageEnd = pageBegin + pageRows * columnCount;
    const auto shifted = std::abs(shift) * columnCount;
    std::size_t firstNew = 0;
    if (shift > 0) {
        std::copy(pageBegin + shifted, pageEnd, pageBegin);
        firstNew = static_cast<std::size_t>((pageRows - shift) * columnCount);
    } else {
        std::copy_backward(pageBegin, pageEnd - shifted, pageEnd);
    }
    std::optional<Pen> erasePen = Pen{};
    if (capabilities.erasesInBackground) {
        // What an erase does with reverse on differs between terminals.
        erasePen.reset();
        if (view.pen && !view.pen->reverse) {
            erasePen = view.pen;
        }
    }
    const std::size_t end = firstNew + static_cast<std::size_t>(shifted);
    for (std::size_t index = firstNew; index < end; ++index) {
        const Cell& cell = screen.cells[index];
        if (erasePen && looksErased(cell, *erasePen, capabilities.colourMode)) {
            view.cells[index] = cell;
        } else {
            view.cells[index].reset();
            view.written.set(index);
        }
    }
}

// Moves the page rows up by shift rows (down for a negative shift) inside a scroll region that
// spares the hint bar, and sets the region back to the whole terminal, as curses does.
void scrollPage(TerminalView& view, int shift, const console::Screen& screen,
                const TerminalCapabilities& capabilities, std::string& out) {
    if (capabilities.erasesInBackground) {
        // The terminal blanks the rows that come in with the pen: take that of the first
        // incoming cell, so that the blanks are the page's own, foreground and all.
        const int firstIncoming = shift > 0 ? pageRows - shift + 1 : 1;
        const Cell& cell = screen.cells[indexOf(firstIncoming, 1)];
        changePen(view, penFor(shownCell(cell, capabilities.colourMode), capabilities.colourMode),
                  capabilities, out);
    }
    put(out, capabilities, Capability::scrollRegion, 0, pageRows - 1);
    // Where setting the region leaves the cursor differs between terminals.
    view.cursorRow = 0;
    if (shift > 0) {
        moveCursor(view, pageRows, 1, capabilities, out);
        putScrollLines(out, capabilities, Capability::scrollForward, Capability::scrollForwardBy,
                       shift);
    } else {
        moveCursor(view, 1, 1, capabilities, out);
        putScrollLines(out, capabilities, Capability::scrollReverse, Capability::scrollReverseBy,
                       -shift);
    }
    put(out, capabilities, Capability::scrollRegion, 0, capabilities.height - 1);
    view.cursorRow = 0;
    shiftPage(view, shift, screen, capabilities);
}

} // namespace

std::string capabilityOutput(const TerminalCapabilities& capabilities, Capability capability) {
    std::string out;
    put(out, capabilities, capability);
    return out;
}

void TerminalView::noteWritten(int row, int column, std::size_t length) {
    for (std::size_t index = 0; index < length; ++index) {
        if (column > columnCount) {
            column = 1;
            if (row == rowCount) {
                // The model scrolls: every cell may have changed.
                written.set();
                return;
            }
            ++row;
        }
        written.set(static_cast<std::size_t>((row - 1) * columnCount + (column - 1)));
        ++column;
    }
}

void encodeFrame(TerminalView& view, const console::Screen& screen,
                 const TerminalCapabilities& capabilities, std::string& out) {
    // Hide the cursor before drawing so that it does not wander over the cells.
    if (!screen.cursorVisible) {
        showCursor(view, false, capabilities, out);
    }
    const int scroll = bestScroll(view, screen, capabilities);
    if (scroll == 0) {
        encodeCells(view, screen, capabilities, out);
    } else {
        // Scrolling is worth it only where it sends fewer bytes than the changed cells.
        TerminalView scrolled = view;
        std::string scrolledOut;
        scrollPage(scrolled, scroll, screen, capabilities, scrolledOut);
        encodeCells(scrolled, screen, capabilities, scrolledOut);
        std::string plainOut;
        encodeCells(view, screen, capabilities, plainOut);
        if (scrolledOut.size() < plainOut.size()) {
            view = scrolled;
            plainOut = std::move(scrolledOut);
        }
        out += plainOut;
    }
    view.written.reset();
    if (screen.cursorVisible) {
        moveCursor(view, screen.cursorRow, std::min(screen.cursorColumn, columnCount), capabilities,
                   out);
        showCursor(view, true, capabilities, out);
    }
}

void encodeClear(TerminalView& view, const TerminalCapabilities& capabilities, std::string& out) {
    put(out, capabilities, Capability::resetAttributes);
    if (capabilities[Capability::clearScreen].empty()) {
        put(out, capabilities, Capability::cursorAddress, 0, 0);
        put(out, capabilities, Capability::clearToEnd);
    } else {
        put(out, capabilities, Capability::clearScreen);
    }
    view.cells.fill(Cell{});
    view.written.reset();
    view.cursorRow = 1;
    view.cursorColumn = 1;
    view.pen = Pen{};
    view.alternateSet.reset();
}

void forgetShown(TerminalView& view) {
    view.cells.fill(std::nullopt);
    view.written.set();
    view.cursorRow = 0;
    view.cursorColumn = 0;
    view.pen.reset();
    view.alternateSet.reset();
    view.cursorVisible.reset();
}

void encodeNotice(TerminalView& view, const TerminalCapabilities& capabilities,
                  std::string_view text, int width, std::string& out) {
    // sgr0 does not leave the alternate character set on every terminal.
    if (view.alternateSet != false) {
        put(out, capabilities, Capability::exitAlternateSet);
    }
    encodeClear(view, capabilities, out);
    const auto lineLength = static_cast<std::size_t>(std::max(width, 1));
    int row = 0;
    while (!text.empty()) {
        std::size_t length = std::min(text.size(), lineLength);
        // Break at the last space that fits, unless the word alone is too long for a line.
        if (length < text.size()) {
            const std::size_t space = text.substr(0, length + 1).rfind(' ');
            if (space != std::string_view::npos && space > 0) {
                length = space;
            }
        }
        put(out, capabilities, Capability::cursorAddress, row, 0);
        out += text.substr(0, length);
        text.remove_prefix(length);
        while (!text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
        }
        ++row;
    }
    forgetShown(view);
}

} // namespace terminal

#include "terminal/frame.h"

#include "codepage/cp437.h"
#include "codepage/utf8.h"
#include "console/pcColours.h"
#include "terminal/asciiGlyphs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <term.h>
#include <unordered_map>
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

// tputs rather than a plain copy where the entry asks for padding, so that it is handled.
void putString(std::string& out, const char* formatted) {
    if (formatted == nullptr) {
        return;
    }
    if (std::strstr(formatted, "$<") == nullptr) {
        out += formatted;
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

Pen workOutPen(const Cell& cell, ColourMode mode) {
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

// The pen of every pair of colours in every mode, worked out once: it is asked for each
// cell that is sent or weighed.
constexpr std::size_t modeCount = 4;
constexpr std::size_t colourCount = 16;
const auto pens = [] {
    std::array<std::array<Pen, colourCount * colourCount>, modeCount> table{};
    for (std::size_t modeIndex = 0; modeIndex < modeCount; ++modeIndex) {
        for (std::size_t pair = 0; pair < colourCount * colourCount; ++pair) {
            const Cell colours{65, static_cast<std::uint8_t>(pair / colourCount),
                               static_cast<std::uint8_t>(pair % colourCount)};
            table[modeIndex][pair] = workOutPen(colours, static_cast<ColourMode>(modeIndex));
        }
    }
    return table;
}();

const Pen& penFor(const Cell& cell, ColourMode mode) {
    return pens[static_cast<std::size_t>(mode)]
               [cell.foreground % colourCount * colourCount + cell.background % colourCount];
}

// What drawing changes on the terminal besides its cells: the cursor, the pen and the
// character set, as last sent. A row or column of 0 is unknown. Small enough to copy for
// each way of drawing that is tried.
struct Pencil {
    int row = 0;
    int column = 0;
    std::optional<Pen> pen;
    std::optional<bool> alternateSet;
    bool attributesChanged = false;
    bool alternateSetEntered = false;
};

Pencil pencilOf(const TerminalView& view) {
    return Pencil{view.cursorRow,    view.cursorColumn,      view.pen,
                  view.alternateSet, view.attributesChanged, view.alternateSetEntered};
}

void storePencil(TerminalView& view, const Pencil& pencil) {
    view.cursorRow = pencil.row;
    view.cursorColumn = pencil.column;
    view.pen = pencil.pen;
    view.alternateSet = pencil.alternateSet;
    view.attributesChanged = pencil.attributesChanged;
    view.alternateSetEntered = pencil.alternateSetEntered;
}

void changePen(Pencil& pencil, const Pen& wanted, const TerminalCapabilities& capabilities,
               std::string& out) {
    if (pencil.pen == wanted) {
        return;
    }
    // Bold and reverse can only be turned off, and the default colours had back, by resetting
    // every attribute.
    const auto backToDefault = [](int from, int to) { return from >= 0 && to < 0; };
    if (!pencil.pen || (pencil.pen->bold && !wanted.bold) ||
        (pencil.pen->reverse && !wanted.reverse) ||
        backToDefault(pencil.pen->foreground, wanted.foreground) ||
        backToDefault(pencil.pen->background, wanted.background)) {
        put(out, capabilities, Capability::resetAttributes);
        pencil.pen = Pen{};
        // Some entries' sgr0 also leaves the alternate character set.
        pencil.alternateSet.reset();
    }
    Pen& current = *pencil.pen;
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
    pencil.attributesChanged = true;
}

void switchAlternateSet(Pencil& pencil, bool on, const TerminalCapabilities& capabilities,
                        std::string& out) {
    if (pencil.alternateSet == on) {
        return;
    }
    put(out, capabilities, on ? Capability::enterAlternateSet : Capability::exitAlternateSet);
    pencil.alternateSet = on;
    pencil.alternateSetEntered = pencil.alternateSetEntered || on;
}

void putGlyph(Pencil& pencil, std::uint8_t code, const TerminalCapabilities& capabilities,
              std::string& out) {
    if (capabilities.utf8) {
        codepage::appendUtf8(out, code == 0 ? U' ' : codepage::cp437ToUnicode[code]);
        return;
    }
    const char alternate = capabilities.alternateGlyphs[code];
    if (alternate != 0) {
        switchAlternateSet(pencil, true, capabilities, out);
        out += alternate;
    } else {
        if (!capabilities[Capability::exitAlternateSet].empty()) {
            switchAlternateSet(pencil, false, capabilities, out);
        }
        out += asciiGlyphs::cp437ToAscii[code];
    }
}

// How many bytes reach the terminal for these: the tty's output processing, left as it is
// set, by default sends a return before every line feed.
std::size_t sentSize(std::string_view bytes) {
    return bytes.size() + static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

// The bytes of a capability's expansion, with what sending them costs.
struct Expansion {
    std::string bytes;
    std::size_t sent = 0;
};

// Expanding a capability's parameters costs more than the rest of a move, and each move
// weighs several forms: the expansions, and the plain capabilities repeated, are kept for as
// long as the entry's string is the same. The map's elements stay in place as it grows, so
// a motion may point into them.
struct Expansions {
    std::string format;
    std::unordered_map<int, Expansion> byKey;
};

template <typename Expand>
const Expansion& keptExpansion(const TerminalCapabilities& capabilities, Capability capability,
                               int key, Expand expand) {
    static std::array<Expansions, static_cast<std::size_t>(Capability::count)> kept;
    Expansions& expansions = kept[static_cast<std::size_t>(capability)];
    const std::string& format = capabilities[capability];
    if (expansions.format != format) {
        expansions.format = format;
        expansions.byKey.clear();
    }
    const auto [place, added] = expansions.byKey.try_emplace(key);
    if (added) {
        expand(place->second.bytes);
        place->second.sent = sentSize(place->second.bytes);
    }
    return place->second;
}

// A cursor motion: up to three capabilities' bytes sent one after the other. Empty where the
// terminal has no capability for it.
struct MotionParts {
    std::array<std::string_view, 3> parts{};
    std::size_t partCount = 0;
    std::size_t sent = 0;
};
using Motion = std::optional<MotionParts>;

Motion motionOf(const Expansion& expansion) {
    return MotionParts{{expansion.bytes}, 1, expansion.sent};
}

// Longer than cup on every entry: a capability repeated to more than this is not tried.
constexpr std::size_t longestMotion = 16;

Motion repeatedMotion(const TerminalCapabilities& capabilities, Capability capability, int count) {
    const std::string& once = capabilities[capability];
    if (once.empty() || once.size() * static_cast<std::size_t>(count) > longestMotion) {
        return std::nullopt;
    }
    // Negative keys keep the repeated forms apart from the counted ones.
    return motionOf(keptExpansion(capabilities, capability, -count, [&](std::string& motion) {
        for (int time = 0; time < count; ++time) {
            put(motion, capabilities, capability);
        }
    }));
}

Motion countedMotion(const TerminalCapabilities& capabilities, Capability capability, int first,
                     int second = 0) {
    if (capabilities[capability].empty()) {
        return std::nullopt;
    }
    return motionOf(
        keptExpansion(capabilities, capability, first * 256 + second, [&](std::string& motion) {
            put(motion, capabilities, capability, first, second);
        }));
}

// The kept expansion of a capability with two parameters.
const std::string& expanded(const TerminalCapabilities& capabilities, Capability capability,
                            int first, int second) {
    return keptExpansion(
               capabilities, capability, first * 256 + second,
               [&](std::string& bytes) { put(bytes, capabilities, capability, first, second); })
        .bytes;
}

void keepShorter(Motion& best, const Motion& candidate) {
    if (candidate && (!best || candidate->sent < best->sent)) {
        best = candidate;
    }
}

Motion joined(const Motion& first, const Motion& second) {
    if (!first || !second) {
        return std::nullopt;
    }
    MotionParts both = *first;
    for (std::size_t part = 0; part < second->partCount; ++part) {
        both.parts[both.partCount++] = second->parts[part];
    }
    both.sent += second->sent;
    return both;
}

// From one column of a row to another.
Motion horizontalMotion(const TerminalCapabilities& capabilities, int from, int to) {
    if (from == to) {
        return MotionParts{};
    }
    Motion best = countedMotion(capabilities, Capability::columnAddress, to - 1);
    if (to == 1) {
        keepShorter(best, repeatedMotion(capabilities, Capability::carriageReturn, 1));
    }
    if (to > from) {
        keepShorter(best, repeatedMotion(capabilities, Capability::cursorRight, to - from));
        keepShorter(best, countedMotion(capabilities, Capability::cursorRightBy, to - from));
    } else {
        keepShorter(best, repeatedMotion(capabilities, Capability::cursorLeft, from - to));
        keepShorter(best, countedMotion(capabilities, Capability::cursorLeftBy, from - to));
    }
    return best;
}

// From one row to another in the same column.
Motion verticalMotion(const TerminalCapabilities& capabilities, int from, int to) {
    if (from == to) {
        return MotionParts{};
    }
    Motion best = countedMotion(capabilities, Capability::rowAddress, to - 1);
    if (to > from) {
        keepShorter(best, countedMotion(capabilities, Capability::cursorDownBy, to - from));
    }
    return best;
}

// To the first column of a row further down. cud1 is often a line feed, which the tty may
// or may not send with a return, so it is only used after a return.
Motion lineStartMotion(const TerminalCapabilities& capabilities, int from, int to) {
    Motion best = joined(repeatedMotion(capabilities, Capability::carriageReturn, 1),
                         repeatedMotion(capabilities, Capability::cursorDown, to - from));
    keepShorter(best, repeatedMotion(capabilities, Capability::newLine, to - from));
    return best;
}

// The shortest way from where the pencil is to the row and column: cup, or from a known
// position the relative moves that the entry offers.
Motion cursorMotion(const TerminalCapabilities& capabilities, const Pencil& pencil, int row,
                    int column) {
    Motion best = countedMotion(capabilities, Capability::cursorAddress, row - 1, column - 1);
    if (pencil.row == 0 || pencil.column == 0) {
        return best;
    }
    keepShorter(best, joined(verticalMotion(capabilities, pencil.row, row),
                             horizontalMotion(capabilities, pencil.column, column)));
    if (row > pencil.row) {
        keepShorter(best, joined(lineStartMotion(capabilities, pencil.row, row),
                                 horizontalMotion(capabilities, 1, column)));
    }
    return best;
}

void moveCursor(Pencil& pencil, int row, int column, const TerminalCapabilities& capabilities,
                std::string& out) {
    if (pencil.row == row && pencil.column == column) {
        return;
    }
    if (const Motion motion = cursorMotion(capabilities, pencil, row, column)) {
        for (std::size_t part = 0; part < motion->partCount; ++part) {
            out += motion->parts[part];
        }
    }
    pencil.row = row;
    pencil.column = column;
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

// Whether the cell, drawn, looks exactly like a blank that an erase with the pen left.
bool looksErased(const Cell& cell, const Pen& pen, ColourMode mode) {
    const Cell shown = shownCell(cell, mode);
    return (shown.code == 0 || shown.code == 32) && penFor(shown, mode) == pen;
}

// Whether an erase with the pen leaves blanks in it on every terminal of the entry: with bce
// the erase takes the pen's colours, though what it does with reverse differs between
// terminals; without bce it leaves the default colours, and some terminals take the pen's
// all the same, so only the default pen is sure. An erase reaches the terminal's right edge:
// where that lies past the PC screen, only the default pen keeps the cells beyond it blank in
// the default colours.
bool erasesPastTheScreen(const TerminalCapabilities& capabilities) {
    return capabilities.width > columnCount;
}

bool erasesIn(const Pen& pen, const TerminalCapabilities& capabilities) {
    return capabilities.erasesInBackground && !erasesPastTheScreen(capabilities) ? !pen.reverse
                                                                                 : pen == Pen{};
}

bool isChanged(const TerminalView& view, const console::Screen& screen, std::size_t index) {
    return view.cells[index] ? *view.cells[index] != screen.cells[index] : view.written[index];
}

Pen shownPen(const Cell& cell, ColourMode mode) {
    return penFor(shownCell(cell, mode), mode);
}

// Draws the cell at the pencil's position; where a write to the last column leaves the
// cursor differs between terminals.
void putCell(Pencil& pencil, const Cell& cell, const TerminalCapabilities& capabilities,
             std::string& out) {
    const Cell shown = shownCell(cell, capabilities.colourMode);
    changePen(pencil, penFor(shown, capabilities.colourMode), capabilities, out);
    putGlyph(pencil, shown.code, capabilities, out);
    pencil.column = pencil.column < columnCount ? pencil.column + 1 : 0;
}

// Draws again the known cells of the row from column from up to column to, and takes the
// pen; empty where a cell is not known or the bytes grow past the limit.
std::optional<std::string> redrawn(Pencil& pencil, const TerminalView& view, int row, int from,
                                   int to, const Pen& pen, const TerminalCapabilities& capabilities,
                                   std::size_t limit) {
    std::string out;
    moveCursor(pencil, row, from, capabilities, out);
    for (int column = from; column < to; ++column) {
        const std::optional<Cell>& known = view.cells[indexOf(row, column)];
        if (!known || sentSize(out) > limit) {
            return std::nullopt;
        }
        putCell(pencil, *known, capabilities, out);
    }
    changePen(pencil, pen, capabilities, out);
    return out;
}

// Brings the pencil to the row and column with the pen, the shortest way: by moving the
// cursor, or by drawing again the cells before the column that the terminal already shows,
// from where the cursor is on the row or from the row's start.
void reach(Pencil& pencil, const TerminalView& view, int row, int column, const Pen& pen,
           const TerminalCapabilities& capabilities, std::string& out) {
    const bool onRow = pencil.row == row && pencil.column != 0;
    const int start = onRow ? pencil.column : 1;
    Pencil redrawing = pencil;
    std::optional<std::string> redraw;
    if (start < column && (onRow || pencil.row != row)) {
        redraw = redrawn(redrawing, view, row, start, column, pen, capabilities, longestMotion);
    }
    // No move is shorter than one byte.
    if (redraw && sentSize(*redraw) <= 1) {
        pencil = redrawing;
        out += *redraw;
        return;
    }
    Pencil moving = pencil;
    std::string moved;
    moveCursor(moving, row, column, capabilities, moved);
    changePen(moving, pen, capabilities, moved);
    if (redraw && sentSize(*redraw) < sentSize(moved)) {
        pencil = redrawing;
        out += *redraw;
    } else {
        pencil = moving;
        out += moved;
    }
}

// The first column from which the rest of the row, as the screen holds it, looks like what
// erasing to the end of the row with the pen leaves; columnCount + 1 where it does not.
// Cells that the terminal showed before the program began are kept.
int erasableFrom(const TerminalView& view, const console::Screen& screen, int row, const Pen& pen,
                 ColourMode mode) {
    const Cell& last = screen.cells[indexOf(row, columnCount)];
    if (!looksErased(last, pen, mode)) {
        return columnCount + 1;
    }
    int column = columnCount + 1;
    while (column > 1) {
        const std::size_t index = indexOf(row, column - 1);
        const Cell& cell = screen.cells[index];
        if ((cell != last && !looksErased(cell, pen, mode)) ||
            (!view.cells[index] && !view.written[index])) {
            break;
        }
        --column;
    }
    return column;
}

// Sends the row's changed cells from column from to column to; where unknownIsChanged, the
// cells that the terminal is not known to show are sent too.
void drawCells(TerminalView& view, Pencil& pencil, const console::Screen& screen, int row, int from,
               int to, const TerminalCapabilities& capabilities, std::string& out,
               bool unknownIsChanged = false) {
    for (int column = from; column <= to; ++column) {
        const std::size_t index = indexOf(row, column);
        if (!isChanged(view, screen, index) && (view.cells[index] || !unknownIsChanged)) {
            continue;
        }
        const Cell& cell = screen.cells[index];
        if (pencil.row != row || pencil.column != column) {
            reach(pencil, view, row, column, shownPen(cell, capabilities.colourMode), capabilities,
                  out);
        }
        putCell(pencil, cell, capabilities, out);
        view.cells[index] = cell;
    }
}

// Sends the row's changed cells, erasing its end where that is shorter.
void drawRowErasingItsEnd(TerminalView& view, Pencil& pencil, const console::Screen& screen,
                          int row, int eraseFrom, const Pen& erasePen,
                          const TerminalCapabilities& capabilities, std::string& out) {
    while (eraseFrom <= columnCount && !isChanged(view, screen, indexOf(row, eraseFrom))) {
        ++eraseFrom;
    }
    drawCells(view, pencil, screen, row, 1, eraseFrom - 1, capabilities, out);
    if (eraseFrom > columnCount) {
        return;
    }
    // The end of the row two ways: erased, or its changed cells sent.
    Pencil erasing = pencil;
    std::string erased;
    reach(erasing, view, row, eraseFrom, erasePen, capabilities, erased);
    put(erased, capabilities, Capability::clearToLineEnd);
    // Sending the changed cells takes a byte for each at least: where the erase is shorter
    // than that, the cells need not be drawn to be weighed.
    std::size_t changedCells = 0;
    for (int column = eraseFrom; column <= columnCount; ++column) {
        changedCells += isChanged(view, screen, indexOf(row, column)) ? 1 : 0;
    }
    std::string plain;
    if (sentSize(erased) >= changedCells) {
        drawCells(view, pencil, screen, row, eraseFrom, columnCount, capabilities, plain);
    }
    if (plain.empty() || sentSize(erased) < sentSize(plain)) {
        pencil = erasing;
        for (int column = eraseFrom; column <= columnCount; ++column) {
            const std::size_t index = indexOf(row, column);
            view.cells[index] = screen.cells[index];
        }
        out += erased;
    } else {
        out += plain;
    }
}

// Erases the row from the column on with the pen, then sends every cell from there that does
// not look erased.
void drawRowErasedFirst(TerminalView& view, Pencil& pencil, const console::Screen& screen, int row,
                        int from, const Pen& erasePen, const TerminalCapabilities& capabilities,
                        std::string& out) {
    reach(pencil, view, row, from, erasePen, capabilities, out);
    put(out, capabilities, Capability::clearToLineEnd);
    for (int column = from; column <= columnCount; ++column) {
        const std::size_t index = indexOf(row, column);
        const Cell& cell = screen.cells[index];
        view.cells[index] = looksErased(cell, erasePen, capabilities.colourMode)
                                ? std::optional<Cell>{cell}
                                : std::nullopt;
    }
    drawCells(view, pencil, screen, row, from, columnCount, capabilities, out, true);
}

// Sends the row's changed cells, the shortest of three ways: each changed cell, the same with
// the end of the row erased, or the row erased from its first change on and what is not
// blank sent after.
void encodeRow(TerminalView& view, Pencil& pencil, const console::Screen& screen, int row,
               const TerminalCapabilities& capabilities, std::string& out) {
    int firstChange = 1;
    while (firstChange <= columnCount && !isChanged(view, screen, indexOf(row, firstChange))) {
        ++firstChange;
    }
    if (firstChange > columnCount) {
        return;
    }
    const ColourMode mode = capabilities.colourMode;
    const Pen erasePen = shownPen(screen.cells[indexOf(row, columnCount)], mode);
    const bool canErase =
        !capabilities[Capability::clearToLineEnd].empty() && erasesIn(erasePen, capabilities);
    const int eraseFrom =
        canErase ? erasableFrom(view, screen, row, erasePen, mode) : columnCount + 1;
    // Erasing first pays only where it spares blanks that erasing the end does not, and it
    // must not erase cells that the terminal showed before the program began.
    std::size_t spared = 0;
    bool mayEraseFirst = canErase;
    for (int column = firstChange; mayEraseFirst && column <= columnCount; ++column) {
        const std::size_t index = indexOf(row, column);
        mayEraseFirst = view.cells[index] || view.written[index];
        if (column < eraseFrom && isChanged(view, screen, index) &&
            looksErased(screen.cells[index], erasePen, mode)) {
            ++spared;
        }
    }
    if (!mayEraseFirst ||
        spared <= capabilityOutput(capabilities, Capability::clearToLineEnd).size()) {
        drawRowErasingItsEnd(view, pencil, screen, row, eraseFrom, erasePen, capabilities, out);
        return;
    }
    // Each cell that either way sends takes a byte at least, so the bytes of one way may
    // show that the other cannot be shorter without drawing it: the way that looks shorter
    // is drawn first.
    const std::size_t eraseSize =
        sentSize(capabilityOutput(capabilities, Capability::clearToLineEnd));
    std::size_t usualAtLeast = 0;
    std::size_t changedAtEnd = 0;
    std::size_t erasedFirstAtLeast = eraseSize;
    for (int column = 1; column <= columnCount; ++column) {
        const std::size_t index = indexOf(row, column);
        const bool changed = isChanged(view, screen, index);
        usualAtLeast += changed && column < eraseFrom ? 1 : 0;
        changedAtEnd += changed && column >= eraseFrom ? 1 : 0;
        erasedFirstAtLeast +=
            column >= firstChange && !looksErased(screen.cells[index], erasePen, mode) ? 1 : 0;
    }
    usualAtLeast += std::min(changedAtEnd, eraseSize);

    struct RowDrawing {
        Pencil pencil;
        std::string bytes;
        std::array<std::optional<Cell>, columnCount> cells;
    };
    const auto rowBegin = view.cells.begin() + (row - 1) * columnCount;
    std::array<std::optional<Cell>, columnCount> before;
    std::copy(rowBegin, rowBegin + columnCount, before.begin());
    const auto draw = [&](bool erasingFirst) {
        RowDrawing drawing{pencil, {}, {}};
        std::copy(before.begin(), before.end(), rowBegin);
        if (erasingFirst) {
            drawRowErasedFirst(view, drawing.pencil, screen, row, firstChange, erasePen,
                               capabilities, drawing.bytes);
        } else {
            drawRowErasingItsEnd(view, drawing.pencil, screen, row, eraseFrom, erasePen,
                                 capabilities, drawing.bytes);
        }
        std::copy(rowBegin, rowBegin + columnCount, drawing.cells.begin());
        return drawing;
    };
    const auto take = [&](const RowDrawing& drawing) {
        pencil = drawing.pencil;
        std::copy(drawing.cells.begin(), drawing.cells.end(), rowBegin);
        out += drawing.bytes;
    };
    // Erasing first is taken only where it is shorter.
    if (erasedFirstAtLeast <= usualAtLeast) {
        const RowDrawing erasedFirst = draw(true);
        if (sentSize(erasedFirst.bytes) < usualAtLeast) {
            take(erasedFirst);
            return;
        }
        const RowDrawing usual = draw(false);
        take(sentSize(erasedFirst.bytes) < sentSize(usual.bytes) ? erasedFirst : usual);
        return;
    }
    const RowDrawing usual = draw(false);
    if (erasedFirstAtLeast >= sentSize(usual.bytes)) {
        take(usual);
        return;
    }
    const RowDrawing erasedFirst = draw(true);
    take(sentSize(erasedFirst.bytes) < sentSize(usual.bytes) ? erasedFirst : usual);
}

// Sends every cell that differs from what the terminal is known to show. Gives up, with
// the view part way, as soon as more than budget bytes are sent.
bool encodeCells(TerminalView& view, const console::Screen& screen,
                 const TerminalCapabilities& capabilities, std::string& out,
                 std::size_t budget = std::string::npos) {
    Pencil pencil = pencilOf(view);
    for (int row = 1; row <= rowCount; ++row) {
        encodeRow(view, pencil, screen, row, capabilities, out);
        if (budget != std::string::npos && sentSize(out) > budget) {
            return false;
        }
    }
    storePencil(view, pencil);
    return true;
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

// Whether moving the page can send fewer bytes than the plain frame, so that it is worth
// weighing: at most it spares the rows that it brings right, and the plain frame sends of
// those a move and the cells that are not blank.
bool scrollMaySave(const TerminalView& view, const console::Screen& screen, int shift,
                   const TerminalCapabilities& capabilities) {
    std::string scrolling;
    scrolling += expanded(capabilities, Capability::scrollRegion, 0, pageRows - 1);
    scrolling += expanded(capabilities, Capability::cursorAddress, pageRows - 1, 0);
    put(scrolling, capabilities, shift > 0 ? Capability::scrollForward : Capability::scrollReverse);
    scrolling += expanded(capabilities, Capability::scrollRegion, 0, capabilities.height - 1);
    std::size_t spared = 0;
    for (int row = 1; row <= pageRows && spared <= scrolling.size(); ++row) {
        const int from = row + shift;
        if (from < 1 || from > pageRows || rowShows(view, row, screen, row) ||
            !rowShows(view, from, screen, row)) {
            continue;
        }
        spared += expanded(capabilities, Capability::cursorAddress, row - 1, 0).size();
        for (int column = 1; column <= columnCount; ++column) {
            const std::size_t index = indexOf(row, column);
            const std::uint8_t code = screen.cells[index].code;
            spared += isChanged(view, screen, index) && code != 0 && code != 32 ? 1 : 0;
        }
    }
    return spared > scrolling.size();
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
    out += counted.empty() || (!repeated.empty() && sentSize(repeated) <= sentSize(counted))
               ? repeated
               : counted;
}

// Moves the view's page rows as the terminal moved them. The rows that came in are blank in
// the pen where the erase is sure to leave it. A cell of the screen that looks just so is
// known to be shown, every other one is to be sent.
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
    const bool erasedInPen = view.pen && erasesIn(*view.pen, capabilities);
    const Pen erasePen = erasedInPen ? *view.pen : Pen{};
    const std::size_t end = firstNew + static_cast<std::size_t>(shifted);
    for (std::size_t index = firstNew; index < end; ++index) {
        const Cell& cell = screen.cells[index];
        if (erasedInPen && looksErased(cell, erasePen, capabilities.colourMode)) {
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
    Pencil pencil = pencilOf(view);
    // The terminal blanks the rows that come in with the pen: take that of the first
    // incoming cell where the erase is sure to leave it, so that the blanks are the page's
    // own, foreground and all.
    const int firstIncoming = shift > 0 ? pageRows - shift + 1 : 1;
    const Pen incoming = shownPen(screen.cells[indexOf(firstIncoming, 1)], capabilities.colourMode);
    if (erasesIn(incoming, capabilities)) {
        changePen(pencil, incoming, capabilities, out);
    } else if (erasesPastTheScreen(capabilities)) {
        // Rows that came in in another pen would show it past the PC screen's last column.
        changePen(pencil, Pen{}, capabilities, out);
    }
    out += expanded(capabilities, Capability::scrollRegion, 0, pageRows - 1);
    // Where setting the region leaves the cursor differs between terminals.
    pencil.row = 0;
    pencil.column = 0;
    if (shift > 0) {
        moveCursor(pencil, pageRows, 1, capabilities, out);
        putScrollLines(out, capabilities, Capability::scrollForward, Capability::scrollForwardBy,
                       shift);
    } else {
        moveCursor(pencil, 1, 1, capabilities, out);
        putScrollLines(out, capabilities, Capability::scrollReverse, Capability::scrollReverseBy,
                       -shift);
    }
    out += expanded(capabilities, Capability::scrollRegion, 0, capabilities.height - 1);
    pencil.row = 0;
    pencil.column = 0;
    storePencil(view, pencil);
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
    if (scroll == 0 || !scrollMaySave(view, screen, scroll, capabilities)) {
        encodeCells(view, screen, capabilities, out);
    } else {
        // Scrolling is worth it only where it sends fewer bytes than the changed cells.
        TerminalView scrolled = view;
        std::string scrolledOut;
        scrollPage(scrolled, scroll, screen, capabilities, scrolledOut);
        encodeCells(scrolled, screen, capabilities, scrolledOut);
        std::string plainOut;
        if (!encodeCells(view, screen, capabilities, plainOut, sentSize(scrolledOut)) ||
            sentSize(scrolledOut) < sentSize(plainOut)) {
            view = scrolled;
            plainOut = std::move(scrolledOut);
        }
        out += plainOut;
    }
    view.written.reset();
    if (screen.cursorVisible) {
        Pencil pencil = pencilOf(view);
        moveCursor(pencil, screen.cursorRow, std::min(screen.cursorColumn, columnCount),
                   capabilities, out);
        storePencil(view, pencil);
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

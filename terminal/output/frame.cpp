#include "terminal/output/frame.h"

#include "terminal/output/cellSets.h"
#include "terminal/output/shownRows.h"

#include <algorithm>
#include <term.h>
#include <utility>

namespace terminal {
namespace {

using console::Cell;
using console::columnCount;
using console::rowCount;

bool rowShown(const TerminalView& view, const console::Screen& screen, int row) {
    return view.rowShows(row, screen, row);
}

// At least what drawing the row the plain way costs: a byte for each changed cell that no
// erase can leave, and a byte for the erase of the changed blanks or for each of them.
int rowAtLeast(const TerminalView& view, const console::Screen& screen, int row, int eraseCost) {
    const Cell* model = &screen.cells[cellIndex(row, 1)];
    const ColumnSet changed = ~sameCells(model, view.row(row)) & view.ownedColumns(row);
    const ColumnSet blank = blankCodes(model);
    return (changed & ~blank).count() + std::min((changed & blank).count(), eraseCost);
}

// Whether drawing the screen reaches outside the rows from top to bottom: a row outside
// them that differed from what the terminal showed when the frame began (a move of the rows
// inside leaves them as they were), or the cursor shown outside them.
bool drawsOutside(const std::bitset<rowCount + 1>& changed, const console::Screen& screen, int top,
                  int bottom) {
    std::bitset<rowCount + 1> outside = changed;
    for (int row = top; row <= bottom; ++row) {
        outside.reset(static_cast<std::size_t>(row));
    }
    return outside.any() ||
           (screen.cursorVisible && (screen.cursorRow < top || screen.cursorRow > bottom));
}

// At least what drawing the row costs wherever it is drawn from: its cells that are not
// blank.
int glyphsAtLeast(const console::Screen& screen, int row) {
    return (~blankCodes(&screen.cells[cellIndex(row, 1)])).count();
}

} // namespace

FrameEncoder::FrameEncoder(const TerminalCapabilities& capabilities)
    : profile(capabilities), scrolling(capabilities) {}

void FrameEncoder::noteWritten(int row, int column, std::size_t length) {
    known.view.noteWritten(row, column, length);
    // The last row of a terminal one row short shows the model's row 24 or 25: what is
    // written to either is the program's there.
    if (shownRows == fewestRows) {
        const std::size_t first = cellIndex(row, column);
        const std::size_t lastRowStart = cellIndex(rowCount, 1);
        const std::size_t end = std::min(first + length, cellIndex(rowCount + 1, 1));
        if (end > lastRowStart) {
            const std::size_t start = std::max(first, lastRowStart);
            known.view.noteWritten(fewestRows, static_cast<int>(start - lastRowStart) + 1,
                                   end - start);
        }
    }
}

void FrameEncoder::noteScrolled() {
    known.view.ownAll();
}

void FrameEncoder::setHeight(int height) {
    profile.capabilities.height = height;
    scrolling.setHeight(height);
}

void FrameEncoder::setRowsShown(int rows) {
    shownRows = rows;
    scrolling.setRowsShown(rows);
}

void FrameEncoder::showCursor(bool visible) {
    if (known.cursorVisible == visible) {
        return;
    }
    out += profile.capabilities[visible ? Capability::showCursor : Capability::hideCursor];
    known.cursorVisible = visible;
    known.hidCursor = known.hidCursor || !visible;
}

// Draws every row that differs from the model, the cheapest way each. Unless a band was moved,
// the rows that differ are those found when the frame began.
void FrameEncoder::drawRows(Painter& painter, const console::Screen& screen, const RowMatches& rows,
                            bool bandMoved) {
    for (int row = 1; row <= shownRows; ++row) {
        const bool differs = bandMoved ? !rowShown(known.view, screen, row)
                                       : rows.changed[static_cast<std::size_t>(row)];
        if (differs) {
            RowWork work = analyseRow(profile, known.view, screen, row);
            drawRow(painter, profile, work, known.view, drafts);
        }
    }
}

// Draws every row from first to last that differs, with a painter that sends or only adds
// up, and gives what that cost from the painter's state on; shown is taken along as the
// terminal would show it.
int FrameEncoder::rowsCost(TerminalView& shown, Painter& painter, const console::Screen& screen,
                           int first, int last) const {
    const int before = painter.cost();
    for (int row = first; row <= last; ++row) {
        if (!rowShown(shown, screen, row)) {
            RowWork work = analyseRow(profile, shown, screen, row);
            drawRow(painter, profile, work, shown, drafts);
        }
    }
    return painter.cost() - before;
}

// Moves the band and draws what still differs where that costs less than drawing every row
// that differs as it stands; whether it did. The moved frame is drafted once, and sent as
// drafted where it wins.
bool FrameEncoder::moveBand(const Scroll& scroll, Painter& painter, const console::Screen& screen,
                            const std::bitset<rowCount + 1>& changed) {
    // At most the scroll spares what drawing the rows that it brings right costs, a move to
    // each and its changed cells, less what drawing the rows that it breaks costs. Where that
    // is no more than the scroll itself, the frame need not be weighed both ways.
    const int scrollCost = scrolling.cost(scroll, profile, known.drawn,
                                          drawsOutside(changed, screen, scroll.top, scroll.bottom));
    const auto rightAfter = [&](int row) {
        const int from = row + scroll.shift;
        return from >= scroll.top && from <= scroll.bottom &&
               known.view.rowShows(from, screen, row);
    };
    int spared = 0;
    for (int row = scroll.top; row <= scroll.bottom; ++row) {
        if (!changed[static_cast<std::size_t>(row)] && !rightAfter(row)) {
            spared -= glyphsAtLeast(screen, row);
        }
    }
    for (int row = scroll.top; row <= scroll.bottom && spared <= scrollCost; ++row) {
        if (changed[static_cast<std::size_t>(row)] && rightAfter(row)) {
            spared += 1 + rowAtLeast(known.view, screen, row, profile.eraseAtLeast());
        }
    }
    if (spared <= scrollCost) {
        return false;
    }
    TerminalView scrolled = known.view;
    Painter moving = painter.draft(scrolledBytes);
    drawScrolled(scroll, moving, scrolled, screen, changed);
    const int withScroll = moving.cost();
    // Drawing the rows as they stand sends their changed glyphs at least: where those alone
    // cost more, the rows need not be weighed.
    int plainAtLeast = 0;
    for (int row = 1; row <= shownRows && plainAtLeast <= withScroll; ++row) {
        if (changed[static_cast<std::size_t>(row)]) {
            plainAtLeast += rowAtLeast(known.view, screen, row, profile.eraseAtLeast());
        }
    }
    if (plainAtLeast <= withScroll) {
        TerminalView plain = known.view;
        Painter drawing = painter.weighing();
        leaveRegion(drawing, changed, screen);
        if (withScroll >= rowsCost(plain, drawing, screen, 1, shownRows)) {
            return false;
        }
    }
    painter.take(moving, scrolledBytes);
    known.view = scrolled;
    return true;
}

// A scroll region stays set while drawing stays inside it; before anything outside it is
// drawn it is set back to the whole terminal.
void FrameEncoder::leaveRegion(Painter& painter, const std::bitset<rowCount + 1>& changed,
                               const console::Screen& screen) const {
    const DrawState& drawn = painter.state();
    if (drawn.regionTop < 0 ||
        (drawn.regionTop > 0 &&
         drawsOutside(changed, screen, drawn.regionTop, drawn.regionBottom))) {
        scrolling.finish(painter);
    }
}

// The frame with the band moved: the move, the band's rows drawn while its region is set,
// and then the others.
void FrameEncoder::drawScrolled(const Scroll& scroll, Painter& painter, TerminalView& scrolled,
                                const console::Screen& screen,
                                const std::bitset<rowCount + 1>& changed) const {
    scrolling.start(scroll, painter, profile, scrolled, screen);
    rowsCost(scrolled, painter, screen, scroll.top, scroll.bottom);
    leaveRegion(painter, changed, screen);
    rowsCost(scrolled, painter, screen, 1, scroll.top - 1);
    rowsCost(scrolled, painter, screen, scroll.bottom + 1, shownRows);
}

// The rows of the screen that the terminal does not show, the rows of the view that may move,
// and the hashes by which finding a scroll pairs them.
RowMatches FrameEncoder::matchRows(const console::Screen& screen) const {
    RowMatches rows;
    for (int row = 1; row <= shownRows; ++row) {
        const auto index = static_cast<std::size_t>(row);
        rows.changed[index] = !rowShown(known.view, screen, row);
        rows.movable[index] = known.view.ownsRow(row);
    }
    if (rows.changed.none()) {
        return rows;
    }
    for (int row = 1; row <= shownRows; ++row) {
        const auto index = static_cast<std::size_t>(row);
        if (rows.changed[index]) {
            rows.model[index] = rowHash(&screen.cells[cellIndex(row, 1)]);
        }
        if (rows.movable[index]) {
            rows.shown[index] = rowHash(known.view.row(row));
        }
    }
    return rows;
}

void FrameEncoder::encodeFrame(const console::Screen& screen) {
    if (shownRows < rowCount) {
        encodeShown(screenAsShown(screen, shownRows));
    } else {
        encodeShown(screen);
    }
}

void FrameEncoder::encodeShown(const console::Screen& screen) {
    // Hide the cursor before drawing so that it does not wander over the cells.
    if (!screen.cursorVisible) {
        showCursor(false);
    }
    const RowMatches rows = matchRows(screen);
    bool bandMoved = false;
    Painter painter(profile, known.drawn, &out);
    if (rows.changed.any()) {
        const Scroll scroll = scrolling.find(rows, known.view, screen);
        bandMoved = scroll.shift != 0 && moveBand(scroll, painter, screen, rows.changed);
    }
    leaveRegion(painter, rows.changed, screen);
    if (rows.changed.any()) {
        drawRows(painter, screen, rows, bandMoved);
    }
    known.drawn = painter.state();
    if (screen.cursorVisible) {
        Painter cursor(profile, known.drawn, &out);
        cursor.moveTo(screen.cursorRow, std::min(screen.cursorColumn, columnCount));
        known.drawn = cursor.state();
        showCursor(true);
    }
}

bool FrameEncoder::beginDraft(const console::Screen& shown) {
    return shownRows < rowCount ? beginDraftOfShown(screenAsShown(shown, shownRows))
                                : beginDraftOfShown(shown);
}

bool FrameEncoder::beginDraftOfShown(const console::Screen& shown) {
    if (!out.empty()) {
        return false;
    }
    for (int row = 1; row <= shownRows; ++row) {
        if (!known.view.ownsRow(row) || !rowShown(known.view, shown, row)) {
            return false;
        }
    }
    beforeDraft = known;
    return true;
}

Draft FrameEncoder::endDraft(const console::Screen& drafted) {
    encodeFrame(drafted);
    Draft draft{std::move(out), std::move(known)};
    out.clear();
    known = beforeDraft;
    return draft;
}

void FrameEncoder::encodeClear() {
    Painter painter(profile, known.drawn, &out);
    painter.send(profile.capabilities[Capability::resetAttributes]);
    if (profile.capabilities[Capability::clearScreen].empty()) {
        painter.forgetPosition();
        painter.moveTo(1, 1);
        painter.send(profile.capabilities[Capability::clearToEnd]);
    } else {
        painter.send(profile.capabilities[Capability::clearScreen]);
    }
    known.drawn = painter.state();
    known.drawn.row = 1;
    known.drawn.column = 1;
    known.drawn.pen = Pen{};
    known.drawn.alternateSet =
        profile.resetSelectsNormalSet ? std::optional<bool>{false} : std::optional<bool>{};
    known.view.fill(clearedCell);
    known.view.disownAll();
}

void FrameEncoder::forgetTerminal() {
    const DrawState kept = known.drawn;
    known.drawn = DrawState{};
    // A region still set is set back before the next frame draws: not here, since the
    // terminal may be resized again before these bytes reach it, and the region set back is
    // the whole terminal at its height when they are made.
    if (kept.regionTop != 0) {
        known.drawn.regionTop = -1;
        known.drawn.regionBottom = -1;
    }
    known.drawn.attributesChanged = kept.attributesChanged;
    known.drawn.alternateSetEntered = kept.alternateSetEntered;
    known.cursorVisible.reset();
}

void FrameEncoder::encodeRedraw() {
    forgetTerminal();
    out += profile.designateTextSet;
    encodeClear();
    known.view.ownAll();
}

void FrameEncoder::encodeRedrawOfUnknown() {
    encodeRedraw();
    known.drawn.regionTop = -1;
    known.drawn.regionBottom = -1;
}

void FrameEncoder::encodeNotice(std::string_view text, int width) {
    // sgr0 does not leave the alternate character set on every terminal.
    if (known.drawn.alternateSet != false) {
        out += profile.exitAlternateSet;
    }
    out += profile.designateTextSet;
    encodeClear();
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
        if (const char* move =
                tiparm(profile.capabilities[Capability::cursorAddress].c_str(), row, 0)) {
            out += move;
        }
        out += text.substr(0, length);
        text.remove_prefix(length);
        while (!text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
        }
        ++row;
    }
    forgetTerminal();
    known.view.fill(unknownCell);
    known.view.ownAll();
}

} // namespace terminal

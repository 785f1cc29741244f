#include "terminal/frame.h"

#include "terminal/cellSets.h"

#include <algorithm>
#include <term.h>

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
    : costs(capabilities), scrolling(capabilities) {}

void FrameEncoder::send(Capability capability) {
    out += costs.capabilities[capability];
}

void FrameEncoder::noteWritten(int row, int column, std::size_t length) {
    view.noteWritten(row, column, length);
}

void FrameEncoder::noteScrolled() {
    view.ownAll();
}

void FrameEncoder::setHeight(int height) {
    costs.capabilities.height = height;
    scrolling.setHeight(height);
}

void FrameEncoder::showCursor(bool visible) {
    if (cursorVisible == visible) {
        return;
    }
    out += costs.capabilities[visible ? Capability::showCursor : Capability::hideCursor];
    cursorVisible = visible;
    hidCursor = hidCursor || !visible;
}

// Draws every row that differs from the model, the cheapest way each. A changed row that then
// holds the model's cells, drawn or moved there, has the model's hash. Unless a band was
// moved, the rows that differ are those found when the frame began; and a row that is wholly
// the program's holds the model's cells once drawn. Neither is compared again.
void FrameEncoder::drawRows(Painter& painter, const console::Screen& screen, const RowMatches& rows,
                            bool bandMoved) {
    for (int row = 1; row <= rowCount; ++row) {
        const auto index = static_cast<std::size_t>(row);
        bool shown = bandMoved ? rowShown(view, screen, row) : !rows.changed[index];
        if (!shown) {
            RowWork work = analyseRow(costs, view, screen, row);
            drawRow(painter, costs, work, view, drafts);
            shown = work.wholeRowOwned || rowShown(view, screen, row);
        } else if (!rows.changed[index]) {
            continue;
        }
        shownHashes.known[index] = rows.changed[index] && shown;
        shownHashes.values[index] = rows.model[index];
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
            RowWork work = analyseRow(costs, shown, screen, row);
            drawRow(painter, costs, work, shown, drafts);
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
    const int scrollCost = scrolling.cost(scroll, costs, state,
                                          drawsOutside(changed, screen, scroll.top, scroll.bottom));
    const auto rightAfter = [&](int row) {
        const int from = row + scroll.shift;
        return from >= scroll.top && from <= scroll.bottom && view.rowShows(from, screen, row);
    };
    int spared = 0;
    for (int row = scroll.top; row <= scroll.bottom; ++row) {
        if (!changed[static_cast<std::size_t>(row)] && !rightAfter(row)) {
            spared -= glyphsAtLeast(screen, row);
        }
    }
    for (int row = scroll.top; row <= scroll.bottom && spared <= scrollCost; ++row) {
        if (changed[static_cast<std::size_t>(row)] && rightAfter(row)) {
            spared += 1 + rowAtLeast(view, screen, row, costs.eraseLineCost);
        }
    }
    if (spared <= scrollCost) {
        return false;
    }
    TerminalView scrolled = view;
    Painter moving = painter.draft(scrolledBytes);
    drawScrolled(scroll, moving, scrolled, screen, changed);
    const int withScroll = moving.cost();
    // Drawing the rows as they stand sends their changed glyphs at least: where those alone
    // cost more, the rows need not be weighed.
    int plainAtLeast = 0;
    for (int row = 1; row <= rowCount && plainAtLeast <= withScroll; ++row) {
        if (changed[static_cast<std::size_t>(row)]) {
            plainAtLeast += rowAtLeast(view, screen, row, costs.eraseLineCost);
        }
    }
    if (plainAtLeast <= withScroll) {
        TerminalView plain = view;
        Painter drawing = painter.weighing();
        leaveRegion(drawing, changed, screen);
        if (withScroll >= rowsCost(plain, drawing, screen, 1, rowCount)) {
            return false;
        }
    }
    painter.take(moving, scrolledBytes);
    view = scrolled;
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
    scrolling.start(scroll, painter, costs, scrolled, screen);
    rowsCost(scrolled, painter, screen, scroll.top, scroll.bottom);
    leaveRegion(painter, changed, screen);
    rowsCost(scrolled, painter, screen, 1, scroll.top - 1);
    rowsCost(scrolled, painter, screen, scroll.bottom + 1, rowCount);
}

void FrameEncoder::encodeFrame(const console::Screen& screen) {
    // Hide the cursor before drawing so that it does not wander over the cells.
    if (!screen.cursorVisible) {
        showCursor(false);
    }
    RowMatches rows;
    bool bandMoved = false;
    for (int row = 1; row <= rowCount; ++row) {
        const auto index = static_cast<std::size_t>(row);
        rows.changed[index] = !rowShown(view, screen, row);
        rows.movable[index] = view.ownsRow(row);
    }
    Painter painter(costs, state, &out);
    if (rows.changed.any()) {
        for (int row = 1; row <= rowCount; ++row) {
            const auto index = static_cast<std::size_t>(row);
            if (rows.changed[index]) {
                rows.model[index] = rowHash(&screen.cells[cellIndex(row, 1)]);
            }
            if (rows.movable[index]) {
                if (!shownHashes.known[index]) {
                    shownHashes.values[index] = rowHash(view.row(row));
                    shownHashes.known.set(index);
                }
                rows.shown[index] = shownHashes.values[index];
            }
        }
        const Scroll scroll = scrolling.find(rows, view, screen);
        bandMoved = scroll.shift != 0 && moveBand(scroll, painter, screen, rows.changed);
        if (bandMoved) {
            shownHashes.known.reset();
        }
    }
    leaveRegion(painter, rows.changed, screen);
    if (rows.changed.any()) {
        drawRows(painter, screen, rows, bandMoved);
    }
    state = painter.state();
    if (screen.cursorVisible) {
        Painter cursor(costs, state, &out);
        cursor.moveTo(screen.cursorRow, std::min(screen.cursorColumn, columnCount));
        state = cursor.state();
        showCursor(true);
    }
}

bool FrameEncoder::beginDraft(const console::Screen& shown) {
    if (!out.empty()) {
        return false;
    }
    for (int row = 1; row <= rowCount; ++row) {
        if (!view.ownsRow(row) || !rowShown(view, shown, row)) {
            return false;
        }
    }
    beforeDraft = known();
    return true;
}

Draft FrameEncoder::endDraft(const console::Screen& drafted) {
    encodeFrame(drafted);
    // Copied, so that the buffer keeps the size that frames have grown it to.
    Draft draft{out, known()};
    out.clear();
    take(beforeDraft);
    return draft;
}

void FrameEncoder::adoptDraft(Draft draft) {
    take(draft.after);
}

void FrameEncoder::take(const EncoderState& known) {
    view = known.view;
    state = known.state;
    cursorVisible = known.cursorVisible;
    hidCursor = known.hidCursor;
    shownHashes = known.shownHashes;
}

void FrameEncoder::encodeClear() {
    Painter painter(costs, state, &out);
    painter.send(costs.capabilities[Capability::resetAttributes]);
    if (costs.capabilities[Capability::clearScreen].empty()) {
        painter.forgetPosition();
        painter.moveTo(1, 1);
        painter.send(costs.capabilities[Capability::clearToEnd]);
    } else {
        painter.send(costs.capabilities[Capability::clearScreen]);
    }
    state = painter.state();
    state.row = 1;
    state.column = 1;
    state.pen = Pen{};
    state.alternateSet =
        costs.resetSelectsNormalSet ? std::optional<bool>{false} : std::optional<bool>{};
    view.fill(clearedCell);
    view.disownAll();
    shownHashes.known.reset();
}

void FrameEncoder::forgetTerminal() {
    const DrawState kept = state;
    state = DrawState{};
    // A region still set is set back before the next frame draws: not here, since the
    // terminal may be resized again before these bytes reach it, and the region set back is
    // the whole terminal at its height when they are made.
    if (kept.regionTop != 0) {
        state.regionTop = -1;
        state.regionBottom = -1;
    }
    state.attributesChanged = kept.attributesChanged;
    state.alternateSetEntered = kept.alternateSetEntered;
    cursorVisible.reset();
}

void FrameEncoder::encodeRedraw() {
    forgetTerminal();
    encodeClear();
    view.ownAll();
}

void FrameEncoder::encodeRedrawOfUnknown() {
    encodeRedraw();
    state.regionTop = -1;
    state.regionBottom = -1;
}

void FrameEncoder::encodeNotice(std::string_view text, int width) {
    // sgr0 does not leave the alternate character set on every terminal.
    if (state.alternateSet != false) {
        out += costs.exitAlternateSet;
    }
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
                tiparm(costs.capabilities[Capability::cursorAddress].c_str(), row, 0)) {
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
    view.fill(unknownCell);
    view.ownAll();
    shownHashes.known.reset();
}

} // namespace terminal

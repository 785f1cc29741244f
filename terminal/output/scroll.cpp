#include "terminal/output/scroll.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace terminal {

using console::Cell;
using console::columnCount;
using console::rowCount;

// As curses' hashmap does: a short sum over the cells, only to rule pairs of rows out before
// their cells are compared.
std::uint32_t rowHash(const Cell* cells) {
    std::uint32_t hash = 0;
    for (int column = 0; column < columnCount; ++column) {
        const Cell& cell = cells[column];
        hash += (hash << 5) + (cell.code | cell.foreground << 8 | cell.background << 16);
    }
    return hash;
}

Scrolling::Scrolling(const TerminalCapabilities& capabilities)
    : region(capabilities[Capability::scrollRegion], rowCount - 1, rowCount - 1),
      forwardOne(capabilities[Capability::scrollForward]),
      reverseOne(capabilities[Capability::scrollReverse]),
      forwardBy(capabilities[Capability::scrollForwardBy], rowCount),
      reverseBy(capabilities[Capability::scrollReverseBy], rowCount) {
    setHeight(capabilities.height);
}

void Scrolling::setHeight(int rows) {
    height = rows;
    wholeRegion.clear();
    // Also for a terminal too small for the screen, since a region set before it shrank is
    // set back all the same.
    if (region.present() && height > 0) {
        region.append(wholeRegion, 0, height - 1);
    }
    wholeRegionCost = sentSize(wholeRegion);
}

void Scrolling::sendRegion(Painter& painter, int top, int bottom) const {
    if (!painter.sends()) {
        painter.spend(region.cost(top - 1, bottom - 1));
        return;
    }
    std::string bytes;
    region.append(bytes, top - 1, bottom - 1);
    painter.send(bytes);
}

// Whether the terminal can move a band up (forward) or down inside a scroll region, and
// knows its height to set the region back to the whole terminal.
bool Scrolling::canScroll(bool forward) const {
    return region.present() && height >= rowsShown &&
           (forward ? !forwardOne.empty() || forwardBy.present()
                    : !reverseOne.empty() || reverseBy.present());
}

// Whether the one-line capability sent count times is no longer than the counted one.
bool Scrolling::linesRepeated(bool forward, int count) const {
    const std::string& one = forward ? forwardOne : reverseOne;
    const ParameterString& counted = forward ? forwardBy : reverseBy;
    return !counted.present() || (!one.empty() && sentSize(one) * count <= counted.cost(count));
}

int Scrolling::linesCost(bool forward, int count) const {
    return linesRepeated(forward, count) ? sentSize(forward ? forwardOne : reverseOne) * count
                                         : (forward ? forwardBy : reverseBy).cost(count);
}

void Scrolling::sendLines(Painter& painter, bool forward, int count) const {
    if (linesRepeated(forward, count)) {
        for (int line = 0; line < count; ++line) {
            painter.send(forward ? forwardOne : reverseOne);
        }
        return;
    }
    if (!painter.sends()) {
        painter.spend((forward ? forwardBy : reverseBy).cost(count));
        return;
    }
    std::string bytes;
    (forward ? forwardBy : reverseBy).append(bytes, count);
    painter.send(bytes);
}

namespace {

// The changed rows of the model that each row of the view that may move shows: for a shift d
// from -rowCount to rowCount, bit r is set where view row r + d shows model row r.
using ShownByShift = std::array<std::uint32_t, 2 * rowCount + 1>;

ShownByShift rowsShownByShift(const RowMatches& rows, const TerminalView& view,
                              const console::Screen& screen) {
    ShownByShift shows{};
    for (int row = 1; row <= rowCount; ++row) {
        if (!rows.changed[static_cast<std::size_t>(row)]) {
            continue;
        }
        const std::uint32_t hash = rows.model[static_cast<std::size_t>(row)];
        for (int from = 1; from <= rowCount; ++from) {
            const auto index = static_cast<std::size_t>(from);
            if (from != row && rows.movable[index] && rows.shown[index] == hash &&
                view.rowShows(from, screen, row)) {
                shows[static_cast<std::size_t>(from - row + rowCount)] |= std::uint32_t{1} << row;
            }
        }
    }
    return shows;
}

// Sums from row 1 of what a row counts for.
using RowSums = std::array<int, rowCount + 1>;

int at(const RowSums& sums, int row) {
    return sums[static_cast<std::size_t>(row)];
}

// Of the bands of movable rows taller than the shift's distance, the one that the shift leaves
// with the most rows of the model shown, where that beats bestGain, which it then raises.
// shown holds the rows that the shift brings right, right the sums of the rows that show the
// model now.
void findBestBand(int shift, std::uint32_t shown, const RowMatches& rows, const RowSums& right,
                  int& bestGain, Scroll& best) {
    const int distance = std::abs(shift);
    // Sums of the rows that would show the model after the move, less those that do now.
    RowSums moved{};
    for (int row = 1; row <= rowCount; ++row) {
        const auto index = static_cast<std::size_t>(row);
        moved[index] =
            moved[index - 1] + static_cast<int>((shown >> row) & 1) - (rows.changed[index] ? 0 : 1);
    }
    // The rows that come in are blank, and those that showed the model before no longer do.
    // For each bottom the best top is the one whose part of the sums is least, kept as the
    // bottom grows.
    int segmentStart = 1;
    int least = 0;
    int leastTop = 0;
    for (int bottom = 1; bottom <= rowCount; ++bottom) {
        if (!rows.movable[static_cast<std::size_t>(bottom)]) {
            segmentStart = bottom + 1;
            leastTop = 0;
            continue;
        }
        const int top = bottom - distance;
        if (top < segmentStart) {
            continue;
        }
        // Up, a band from top to bottom gains moved from top to bottom - distance and loses
        // the right rows that come in; down, it gains moved from top + distance to bottom and
        // loses the right rows at its top.
        const int part = shift > 0 ? at(moved, top - 1)
                                   : at(moved, top + distance - 1) + at(right, top + distance - 1) -
                                         at(right, top - 1);
        if (leastTop == 0 || part < least) {
            least = part;
            leastTop = top;
        }
        const int gain = shift > 0 ? at(moved, bottom - distance) - least -
                                         (at(right, bottom) - at(right, bottom - distance))
                                   : at(moved, bottom) - least;
        if (gain > bestGain) {
            bestGain = gain;
            best = Scroll{leastTop, bottom, shift};
        }
    }
}

} // namespace

Scroll Scrolling::find(const RowMatches& rows, const TerminalView& view,
                       const console::Screen& screen) const {
    const ShownByShift shows = rowsShownByShift(rows, view, screen);
    RowSums right{};
    for (int row = 1; row <= rowCount; ++row) {
        const auto index = static_cast<std::size_t>(row);
        right[index] = right[index - 1] + (rows.changed[index] ? 0 : 1);
    }
    Scroll best;
    int bestGain = 0;
    for (int distance = 1; distance < rowCount; ++distance) {
        for (const int shift : {distance, -distance}) {
            const std::uint32_t shown = shows[static_cast<std::size_t>(shift + rowCount)];
            // No band gains more rows than the move brings right.
            if (shown != 0 && std::popcount(shown) > bestGain && canScroll(shift > 0)) {
                findBestBand(shift, shown, rows, right, bestGain, best);
            }
        }
    }
    return best;
}

int Scrolling::cost(const Scroll& scroll, const TerminalProfile& profile, const DrawState& state,
                    bool setBack) const {
    const bool forward = scroll.shift > 0;
    const int edge = forward ? scroll.bottom : scroll.top;
    const bool regionSet = state.regionTop == scroll.top && state.regionBottom == scroll.bottom;
    const int setCost = regionSet ? 0 : region.cost(scroll.top - 1, scroll.bottom - 1);
    // Setting the region leaves the cursor where the terminal pleases.
    DrawState from = state;
    if (!regionSet) {
        from.row = 0;
        from.column = 0;
    }
    const int moveCost = Painter(profile, from, nullptr).moveCost(edge, 1);
    return setCost + moveCost + linesCost(forward, std::abs(scroll.shift)) +
           (setBack ? wholeRegionCost : 0);
}

void Scrolling::finish(Painter& painter) const {
    painter.send(wholeRegion);
    painter.noteRegion(0, 0);
    // Where setting the region leaves the cursor differs between terminals.
    painter.forgetPosition();
}

void Scrolling::start(const Scroll& scroll, Painter& painter, const TerminalProfile& profile,
                      TerminalView& view, const console::Screen& screen) const {
    const bool forward = scroll.shift > 0;
    const int distance = std::abs(scroll.shift);
    // The terminal blanks the rows that come in with the pen: take that of the first
    // incoming cell where the erase is sure to leave it, so that the blanks are the model's
    // own, foreground and all.
    const int firstIncoming = forward ? scroll.bottom - distance + 1 : scroll.top;
    const Pen incoming = profile.penOf(screen.cells[cellIndex(firstIncoming, 1)]);
    if (profile.scrollsIn(incoming)) {
        painter.usePen(incoming);
    } else if (profile.widerThanTheScreen()) {
        // Rows that came in in another pen would show it past the PC screen's last column.
        painter.usePen(Pen{});
    }
    // A region left set by an earlier frame is set already, and the cursor is where that
    // frame left it, inside the region.
    const DrawState& before = painter.state();
    if (before.regionTop != scroll.top || before.regionBottom != scroll.bottom) {
        sendRegion(painter, scroll.top, scroll.bottom);
        painter.noteRegion(scroll.top, scroll.bottom);
        // Where setting the region leaves the cursor differs between terminals.
        painter.forgetPosition();
    }
    painter.moveTo(forward ? scroll.bottom : scroll.top, 1);
    sendLines(painter, forward, distance);

    const std::optional<Pen>& pen = painter.state().pen;
    const bool blanksKnown = pen && profile.scrollsIn(*pen);
    const Pen erasePen = pen.value_or(Pen{});
    view.shiftRows(scroll.top, scroll.bottom, scroll.shift);
    const int firstNew = forward ? scroll.bottom - distance + 1 : scroll.top;
    for (int row = firstNew; row < firstNew + distance; ++row) {
        for (int column = 1; column <= columnCount; ++column) {
            const std::size_t index = cellIndex(row, column);
            const Cell& cell = screen.cells[index];
            view.set(index,
                     blanksKnown && profile.looksErased(cell, erasePen) ? cell : unknownCell);
        }
    }
}

} // namespace terminal

#pragma once

#include "console/screen.h"
#include "terminal/output/capabilities.h"
#include "terminal/output/painter.h"
#include "terminal/output/parameterString.h"
#include "terminal/output/terminalProfile.h"
#include "terminal/output/view.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

namespace terminal {

// A band of rows that the terminal moves itself, inside a scroll region, by shift rows: up
// for a positive shift, down for a negative one. A shift of 0 moves nothing.
struct Scroll {
    int top = 0;
    int bottom = 0;
    int shift = 0;
};

// What finding a scroll compares: each row of the model and of the view by a hash of its
// cells, and which rows of the model differ from the view.
struct RowMatches {
    std::array<std::uint32_t, console::rowCount + 1> model{};
    std::array<std::uint32_t, console::rowCount + 1> shown{};
    std::bitset<console::rowCount + 1> changed;
    // Rows of the view whose every cell is known and the program's own: only those move.
    std::bitset<console::rowCount + 1> movable;
};

// A hash of a row's cells: rows that differ mostly differ in it.
std::uint32_t rowHash(const console::Cell* cells);

// The scroll capabilities of the entry with their costs, and the choice of what to scroll.
class Scrolling {
  public:
    explicit Scrolling(const TerminalCapabilities& capabilities);

    // A scroll region is set back to the whole terminal, so it must know the terminal's height.
    void setHeight(int height);
    // The rows that show the screen, below which nothing scrolls.
    void setRowsShown(int rows) { rowsShown = rows; }

    // The band and shift that leave the most rows of the model shown, the shortest of
    // equals; a shift of 0 where no move beats none.
    Scroll find(const RowMatches& rows, const TerminalView& view,
                const console::Screen& screen) const;
    // What the scroll itself sends from the state given: the region unless it is set
    // already, the move to its edge, the lines, and the region set back where asked; the pen
    // that the rows coming in take is not counted.
    int cost(const Scroll& scroll, const TerminalProfile& profile, const DrawState& state,
             bool setBack) const;
    // Moves the band on the terminal and in the view, and leaves its region set, so that its
    // rows are drawn with the cursor where the move left it. The rows that come in are blank
    // in the pen where the erase is sure to leave it; the model's cells that look just so are
    // known, every other one is to be sent. Inside the region no motion goes past its last
    // row, so none of them scrolls it.
    void start(const Scroll& scroll, Painter& painter, const TerminalProfile& profile,
               TerminalView& view, const console::Screen& screen) const;
    // Sets the region back to the whole terminal.
    void finish(Painter& painter) const;
    // What sets the region back to the whole terminal at its present height.
    const std::string& wholeRegionBytes() const { return wholeRegion; }

  private:
    bool canScroll(bool forward) const;
    bool linesRepeated(bool forward, int count) const;
    int linesCost(bool forward, int count) const;
    void sendLines(Painter& painter, bool forward, int count) const;
    void sendRegion(Painter& painter, int top, int bottom) const;

    ParameterString region;
    std::string wholeRegion;
    int wholeRegionCost = 0;
    int height = 0;
    int rowsShown = console::rowCount;
    std::string forwardOne;
    std::string reverseOne;
    ParameterString forwardBy;
    ParameterString reverseBy;
};

} // namespace terminal

#include "terminal/motion.h"

#include "console/screen.h"

#include <algorithm>

#include <term.h>

namespace terminal {
namespace {

using console::columnCount;
using console::rowCount;

// Longer than cup on every entry: a capability repeated to more than this is not tried.
constexpr int longestRepeat = 16;
// What a motion that the terminal cannot make costs: more than any that it can.
constexpr int impossible = 1 << 20;
// In the tables of costs, for a capability that the entry lacks.
constexpr std::uint8_t unavailable = 255;

} // namespace

CursorMotion::CursorMotion(const TerminalCapabilities& terminal) {
    for (const Capability plainOne :
         {Capability::cursorHome, Capability::carriageReturn, Capability::newLine,
          Capability::cursorDown, Capability::cursorRight, Capability::cursorLeft}) {
        Plain& once = plains[static_cast<std::size_t>(plainOne)];
        once.bytes = terminal[plainOne];
        once.cost = sentSize(once.bytes);
    }
    const auto keep = [&](Capability capability, int firstLimit, int secondLimit = 0) {
        formats[static_cast<std::size_t>(capability)] = terminal[capability];
        costs[static_cast<std::size_t>(capability)] =
            ExpansionCost(terminal[capability], firstLimit, secondLimit);
    };
    keep(Capability::cursorAddress, rowCount - 1, columnCount - 1);
    keep(Capability::columnAddress, columnCount - 1);
    keep(Capability::rowAddress, rowCount - 1);
    keep(Capability::cursorRightBy, columnCount);
    keep(Capability::cursorLeftBy, columnCount);
    keep(Capability::cursorDownBy, rowCount);
    const auto costOf = [this](Capability capability, int first, int second = 0) {
        const ExpansionCost& expansion = counted(capability);
        return static_cast<std::uint8_t>(
            expansion.present() ? std::min(expansion(first, second), 254) : unavailable);
    };
    for (int row = 0; row < rowCount; ++row) {
        rowCosts[static_cast<std::size_t>(row)] = costOf(Capability::rowAddress, row);
        downByCosts[static_cast<std::size_t>(row + 1)] = costOf(Capability::cursorDownBy, row + 1);
        for (int column = 0; column < columnCount; ++column) {
            addressCosts[static_cast<std::size_t>(row * columnCount + column)] =
                costOf(Capability::cursorAddress, row, column);
        }
    }
    for (int column = 0; column < columnCount; ++column) {
        columnCosts[static_cast<std::size_t>(column)] = costOf(Capability::columnAddress, column);
        rightByCosts[static_cast<std::size_t>(column + 1)] =
            costOf(Capability::cursorRightBy, column + 1);
        leftByCosts[static_cast<std::size_t>(column + 1)] =
            costOf(Capability::cursorLeftBy, column + 1);
    }
    // Each of these costs no less for a longer move than for the shortest.
    cheapestRightward = cost(1, 1, 1, 2);
    for (const Capability byCount :
         {Capability::cursorAddress, Capability::columnAddress, Capability::cursorRightBy}) {
        if (counted(byCount).present()) {
            cheapestRightward = std::min(cheapestRightward, counted(byCount)(0, 0));
        }
    }
}

int CursorMotion::tableCost(std::uint8_t cost) {
    return cost == unavailable ? impossible : cost;
}

int CursorMotion::repeatedCost(Capability capability, int times) const {
    const Plain& once = plain(capability);
    if (once.bytes.empty() || static_cast<int>(once.bytes.size()) * times > longestRepeat) {
        return impossible;
    }
    return once.cost * times;
}

namespace {

// Of the candidates in turn, the first of those that cost least.
template <std::size_t count> CursorMotion::Choice cheapest(const std::array<int, count>& costs) {
    CursorMotion::Choice best{impossible, 0};
    for (std::size_t index = 0; index < count; ++index) {
        if (costs[index] < best.cost) {
            best = {costs[index], static_cast<int>(index)};
        }
    }
    return best;
}

} // namespace

// From one column of a row to another: hpa, cr, cuf1 or cub1 repeated, cuf or cub.
CursorMotion::Choice CursorMotion::horizontal(int from, int to) const {
    if (from == to) {
        return {0, -1};
    }
    const bool right = to > from;
    const int distance = right ? to - from : from - to;
    return cheapest(std::array{
        tableCost(columnCosts[static_cast<std::size_t>(to - 1)]),
        to == 1 ? repeatedCost(Capability::carriageReturn, 1) : impossible,
        repeatedCost(right ? Capability::cursorRight : Capability::cursorLeft, distance),
        tableCost((right ? rightByCosts : leftByCosts)[static_cast<std::size_t>(distance)]),
    });
}

// From one row to another in the same column: vpa, or cud going down.
CursorMotion::Choice CursorMotion::vertical(int from, int to) const {
    if (from == to) {
        return {0, -1};
    }
    return cheapest(std::array{
        tableCost(rowCosts[static_cast<std::size_t>(to - 1)]),
        to > from ? tableCost(downByCosts[static_cast<std::size_t>(to - from)]) : impossible,
    });
}

// To the first column of a row further down: cr and cud1 repeated, or nel repeated. cud1 is
// often a line feed, which the tty may or may not send with a return, so it is only used
// after a return.
CursorMotion::Choice CursorMotion::lineStart(int from, int to) const {
    const int returned = repeatedCost(Capability::carriageReturn, 1);
    const int down = repeatedCost(Capability::cursorDown, to - from);
    return cheapest(std::array{
        returned >= impossible || down >= impossible ? impossible : returned + down,
        repeatedCost(Capability::newLine, to - from),
    });
}

// The cheapest way: cup, home to the top left, or from a known position the row and then the
// column, or the start of a row further down and then the column.
CursorMotion::Route CursorMotion::route(int fromRow, int fromColumn, int row, int column) const {
    Route best{
        tableCost(addressCosts[static_cast<std::size_t>((row - 1) * columnCount + column - 1)]),
        Route::address,
        {},
        {}};
    if (row == 1 && column == 1) {
        const int home = repeatedCost(Capability::cursorHome, 1);
        if (home < best.cost) {
            best = Route{home, Route::home, {}, {}};
        }
    }
    if (fromRow == 0 || fromColumn == 0) {
        return best;
    }
    const auto consider = [&best](Route::Kind kind, Choice first, Choice second) {
        if (first.cost < impossible && second.cost < impossible &&
            first.cost + second.cost < best.cost) {
            best = Route{first.cost + second.cost, kind, first, second};
        }
    };
    consider(Route::rowThenColumn, vertical(fromRow, row), horizontal(fromColumn, column));
    if (row > fromRow) {
        consider(Route::lineStartThenColumn, lineStart(fromRow, row), horizontal(1, column));
    }
    return best;
}

int CursorMotion::cost(int fromRow, int fromColumn, int row, int column) const {
    return route(fromRow, fromColumn, row, column).cost;
}

Motion CursorMotion::between(int fromRow, int fromColumn, int row, int column) const {
    const Route best = route(fromRow, fromColumn, row, column);
    Motion motion;
    motion.cost = best.cost;
    const auto add = [&motion](Capability capability, int first, int second, int times) {
        motion.steps[static_cast<std::size_t>(motion.stepCount++)] = {
            capability, static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second),
            static_cast<std::uint8_t>(times)};
    };
    const auto addHorizontal = [&](Choice choice, int from, int to) {
        const bool right = to > from;
        const int distance = right ? to - from : from - to;
        switch (choice.way) {
        case 0:
            add(Capability::columnAddress, to - 1, 0, 0);
            break;
        case 1:
            add(Capability::carriageReturn, 0, 0, 1);
            break;
        case 2:
            add(right ? Capability::cursorRight : Capability::cursorLeft, 0, 0, distance);
            break;
        case 3:
            add(right ? Capability::cursorRightBy : Capability::cursorLeftBy, distance, 0, 0);
            break;
        default:
            break;
        }
    };
    switch (best.kind) {
    case Route::address:
        if (best.cost < impossible) {
            add(Capability::cursorAddress, row - 1, column - 1, 0);
        }
        break;
    case Route::home:
        add(Capability::cursorHome, 0, 0, 1);
        break;
    case Route::rowThenColumn:
        if (best.first.way == 0) {
            add(Capability::rowAddress, row - 1, 0, 0);
        } else if (best.first.way == 1) {
            add(Capability::cursorDownBy, row - fromRow, 0, 0);
        }
        addHorizontal(best.second, fromColumn, column);
        break;
    case Route::lineStartThenColumn:
        if (best.first.way == 0) {
            add(Capability::carriageReturn, 0, 0, 1);
            add(Capability::cursorDown, 0, 0, row - fromRow);
        } else {
            add(Capability::newLine, 0, 0, row - fromRow);
        }
        addHorizontal(best.second, 1, column);
        break;
    }
    return motion;
}

void CursorMotion::append(const Motion& motion, std::string& out) const {
    for (int index = 0; index < motion.stepCount; ++index) {
        const Motion::Step& step = motion.steps[static_cast<std::size_t>(index)];
        if (step.times > 0) {
            for (int time = 0; time < step.times; ++time) {
                out += plain(step.capability).bytes;
            }
        } else {
            appendCounted(step.capability, step.first, step.second, out);
        }
    }
}

void CursorMotion::appendCounted(Capability capability, int first, int second,
                                 std::string& out) const {
    const auto index = static_cast<std::size_t>(capability);
    kept[index].append(formats[index], first, second, out);
}

} // namespace terminal

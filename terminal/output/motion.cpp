#include "terminal/output/motion.h"

#include <algorithm>

namespace terminal {
namespace {

using console::columnCount;
using console::rowCount;

// Longer than cup on every entry: a capability repeated to more than this is not tried.
constexpr int longestRepeat = 16;
// What a motion that the terminal cannot make costs: more than any that it can, and twice
// it still fits the tables.
constexpr int impossible = 10000;

// A capability without parameters sent times times over, where that is short enough.
int repeatedCost(const std::string& bytes, int times) {
    if (bytes.empty() || static_cast<int>(bytes.size()) * times > longestRepeat) {
        return impossible;
    }
    return sentSize(bytes) * times;
}

std::uint16_t countedCost(const ParameterString& counted, int first, int second = 0) {
    return static_cast<std::uint16_t>(counted.present() ? std::min(counted.cost(first, second), 254)
                                                        : impossible);
}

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

CursorMotion::CursorMotion(const TerminalCapabilities& terminal)
    : home(terminal[Capability::cursorHome]), cr(terminal[Capability::carriageReturn]),
      nel(terminal[Capability::newLine]), cud1(terminal[Capability::cursorDown]),
      cuf1(terminal[Capability::cursorRight]), cub1(terminal[Capability::cursorLeft]),
      cup(terminal[Capability::cursorAddress], rowCount - 1, columnCount - 1),
      hpa(terminal[Capability::columnAddress], columnCount - 1),
      vpa(terminal[Capability::rowAddress], rowCount - 1),
      cuf(terminal[Capability::cursorRightBy], columnCount),
      cub(terminal[Capability::cursorLeftBy], columnCount),
      cud(terminal[Capability::cursorDownBy], rowCount), homeCost(repeatedCost(home, 1)),
      returnCost(repeatedCost(cr, 1)) {
    // Along a row: cuf1 or cub1 repeated (ways 2 and 3 of a horizontal move), or the counted
    // form; the repeated one where both cost the same.
    const auto alongRow = [](const std::string& one, const ParameterString& counted, int distance) {
        const int repeated = repeatedCost(one, distance);
        const std::uint16_t byCount = countedCost(counted, distance);
        return repeated <= byCount ? Way{static_cast<std::uint16_t>(repeated), 2} : Way{byCount, 3};
    };
    for (int distance = 1; distance <= columnCount; ++distance) {
        const auto index = static_cast<std::size_t>(distance);
        rightCosts[index] = alongRow(cuf1, cuf, distance);
        leftCosts[index] = alongRow(cub1, cub, distance);
        columnCosts[index - 1] = countedCost(hpa, distance - 1);
    }
    // Down to a row's start: a return and cud1 repeated, or nel repeated. cud1 is often a
    // line feed, which the tty may or may not send with a return, so it is only used after a
    // return.
    for (int distance = 1; distance <= rowCount; ++distance) {
        const auto index = static_cast<std::size_t>(distance);
        downCosts[index] = countedCost(cud, distance);
        rowCosts[index - 1] = countedCost(vpa, distance - 1);
        for (int column = 0; column < columnCount; ++column) {
            addressCosts[index - 1][static_cast<std::size_t>(column)] =
                countedCost(cup, distance - 1, column);
        }
        const int downward = repeatedCost(cud1, distance);
        const Choice best = cheapest(std::array{
            returnCost >= impossible || downward >= impossible ? impossible : returnCost + downward,
            repeatedCost(nel, distance)});
        lineStartCosts[index] =
            Way{static_cast<std::uint16_t>(best.cost), static_cast<std::uint8_t>(best.way)};
    }
    // Each of these costs no less for a longer move than for the shortest.
    cheapestRightward = cost(1, 1, 1, 2);
    for (const ParameterString* byCount : {&cup, &hpa, &cuf}) {
        if (byCount->present()) {
            cheapestRightward = std::min(cheapestRightward, byCount->cost(0, 0));
        }
    }
}

// From one column of a row to another: hpa, cr, cuf1 or cub1 repeated, cuf or cub.
[[gnu::always_inline]] inline CursorMotion::Choice CursorMotion::horizontal(int from,
                                                                            int to) const {
    if (from == to) {
        return {0, -1};
    }
    const Way along = to > from ? rightCosts[static_cast<std::size_t>(to - from)]
                                : leftCosts[static_cast<std::size_t>(from - to)];
    Choice best{columnCosts[static_cast<std::size_t>(to - 1)], 0};
    if (to == 1 && returnCost < best.cost) {
        best = {returnCost, 1};
    }
    if (along.cost < best.cost) {
        best = {along.cost, along.way};
    }
    return best;
}

// From one row to another in the same column: vpa, or cud going down.
CursorMotion::Choice CursorMotion::vertical(int from, int to) const {
    if (from == to) {
        return {0, -1};
    }
    Choice best{rowCosts[static_cast<std::size_t>(to - 1)], 0};
    if (to > from && downCosts[static_cast<std::size_t>(to - from)] < best.cost) {
        best = {downCosts[static_cast<std::size_t>(to - from)], 1};
    }
    return best;
}

// The cheapest way: cup, home to the top left, or from a known position the row and then the
// column, or the start of a row further down and then the column. It is inlined, with the
// horizontal part, into cost as into between: costs are asked for several times as often as
// moves are made, and once inlined there, a cost keeps none of the choices.
[[gnu::always_inline]] inline CursorMotion::Route
CursorMotion::route(int fromRow, int fromColumn, int toRow, int toColumn) const {
    Route best{
        addressCosts[static_cast<std::size_t>(toRow - 1)][static_cast<std::size_t>(toColumn - 1)],
        Route::address,
        {},
        {}};
    if (toRow == 1 && toColumn == 1 && homeCost < best.cost) {
        best = Route{homeCost, Route::home, {}, {}};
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
    consider(Route::rowThenColumn, vertical(fromRow, toRow), horizontal(fromColumn, toColumn));
    if (toRow > fromRow) {
        const Way lineStart = lineStartCosts[static_cast<std::size_t>(toRow - fromRow)];
        consider(Route::lineStartThenColumn, Choice{lineStart.cost, lineStart.way},
                 horizontal(1, toColumn));
    }
    return best;
}

int CursorMotion::cost(int fromRow, int fromColumn, int toRow, int toColumn) const {
    return route(fromRow, fromColumn, toRow, toColumn).cost;
}

Motion CursorMotion::between(int fromRow, int fromColumn, int toRow, int toColumn) const {
    const Route best = route(fromRow, fromColumn, toRow, toColumn);
    Motion motion;
    motion.cost = best.cost;
    const auto add = [&motion](Capability capability, int first, int second, int times) {
        motion.steps[static_cast<std::size_t>(motion.stepCount++)] = {
            capability, static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second),
            static_cast<std::uint8_t>(times)};
    };
    const auto addHorizontal = [&](Choice choice, int from, int to) {
        const bool rightward = to > from;
        const int distance = rightward ? to - from : from - to;
        switch (choice.way) {
        case 0:
            add(Capability::columnAddress, to - 1, 0, 0);
            break;
        case 1:
            add(Capability::carriageReturn, 0, 0, 1);
            break;
        case 2:
            add(rightward ? Capability::cursorRight : Capability::cursorLeft, 0, 0, distance);
            break;
        case 3:
            add(rightward ? Capability::cursorRightBy : Capability::cursorLeftBy, distance, 0, 0);
            break;
        default:
            break;
        }
    };
    switch (best.kind) {
    case Route::address:
        if (best.cost < impossible) {
            add(Capability::cursorAddress, toRow - 1, toColumn - 1, 0);
        }
        break;
    case Route::home:
        add(Capability::cursorHome, 0, 0, 1);
        break;
    case Route::rowThenColumn:
        if (best.first.way == 0) {
            add(Capability::rowAddress, toRow - 1, 0, 0);
        } else if (best.first.way == 1) {
            add(Capability::cursorDownBy, toRow - fromRow, 0, 0);
        }
        addHorizontal(best.second, fromColumn, toColumn);
        break;
    case Route::lineStartThenColumn:
        if (best.first.way == 0) {
            add(Capability::carriageReturn, 0, 0, 1);
            add(Capability::cursorDown, 0, 0, toRow - fromRow);
        } else {
            add(Capability::newLine, 0, 0, toRow - fromRow);
        }
        addHorizontal(best.second, 1, toColumn);
        break;
    }
    return motion;
}

void CursorMotion::append(const Motion& motion, std::string& out) const {
    for (int index = 0; index < motion.stepCount; ++index) {
        const Motion::Step& step = motion.steps[static_cast<std::size_t>(index)];
        const auto repeat = [&out, &step](const std::string& bytes) {
            for (int time = 0; time < step.times; ++time) {
                out += bytes;
            }
        };
        switch (step.capability) {
        case Capability::cursorHome:
            repeat(home);
            break;
        case Capability::carriageReturn:
            repeat(cr);
            break;
        case Capability::newLine:
            repeat(nel);
            break;
        case Capability::cursorDown:
            repeat(cud1);
            break;
        case Capability::cursorRight:
            repeat(cuf1);
            break;
        case Capability::cursorLeft:
            repeat(cub1);
            break;
        case Capability::cursorAddress:
            cup.append(out, step.first, step.second);
            break;
        case Capability::columnAddress:
            hpa.append(out, step.first);
            break;
        case Capability::rowAddress:
            vpa.append(out, step.first);
            break;
        case Capability::cursorRightBy:
            cuf.append(out, step.first);
            break;
        case Capability::cursorLeftBy:
            cub.append(out, step.first);
            break;
        case Capability::cursorDownBy:
            cud.append(out, step.first);
            break;
        default:
            break;
        }
    }
}

} // namespace terminal

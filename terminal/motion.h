#pragma once

#include "console/screen.h"
#include "terminal/capabilities.h"
#include "terminal/expansionCost.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace terminal {

// One way of moving the cursor: up to three capabilities sent one after the other, each once
// with its parameters or, for one without, a number of times over.
struct Motion {
    struct Step {
        Capability capability = Capability::count;
        std::uint8_t first = 0;
        std::uint8_t second = 0;
        // 0 for a capability sent once with its parameters.
        std::uint8_t times = 0;
    };
    std::array<Step, 3> steps{};
    int stepCount = 0;
    int cost = 0;
};

// Every cursor motion that the entry offers, with the cost of each worked out at load, as
// curses does for its cursor optimisation: a move is chosen by adding costs, and only the
// one chosen is expanded.
class CursorMotion {
  public:
    explicit CursorMotion(const TerminalCapabilities& capabilities);

    // The cheapest way from a position to another; a row or column of 0 is unknown, and then
    // only cup can be trusted.
    Motion between(int fromRow, int fromColumn, int row, int column) const;
    // What that way costs, worked out without building it.
    int cost(int fromRow, int fromColumn, int row, int column) const;
    void append(const Motion& motion, std::string& out) const;
    // What any move to the right along a row costs at least.
    int rightwardAtLeast() const { return cheapestRightward; }

    // One of a few ways of making part of a move, by its place among them, with its cost.
    struct Choice {
        int cost = 0;
        int way = -1;
    };

  private:
    struct Plain {
        std::string bytes;
        int cost = 0;
    };
    // A whole move: how, and the choice made for each of its parts.
    struct Route {
        int cost = 0;
        enum Kind { address, home, rowThenColumn, lineStartThenColumn } kind = address;
        Choice first;
        Choice second;
    };
    const Plain& plain(Capability capability) const {
        return plains[static_cast<std::size_t>(capability)];
    }
    const ExpansionCost& counted(Capability capability) const {
        return costs[static_cast<std::size_t>(capability)];
    }
    static int tableCost(std::uint8_t cost);
    int repeatedCost(Capability capability, int times) const;
    Choice horizontal(int from, int to) const;
    Choice vertical(int from, int to) const;
    Choice lineStart(int from, int to) const;
    Route route(int fromRow, int fromColumn, int row, int column) const;

    void appendCounted(Capability capability, int first, int second, std::string& out) const;

    std::array<Plain, capabilityCount> plains;
    std::array<std::string, capabilityCount> formats;
    std::array<ExpansionCost, capabilityCount> costs;
    int cheapestRightward = 0;
    // The costs of the counted motions for every value that a move of the model can take,
    // worked out at load: cup by row and column from 0, hpa by column, vpa by row, cuf and
    // cub by columns, cud by rows.
    std::array<std::uint8_t, console::rowCount * console::columnCount> addressCosts{};
    std::array<std::uint8_t, console::columnCount> columnCosts{};
    std::array<std::uint8_t, console::rowCount> rowCosts{};
    std::array<std::uint8_t, console::columnCount + 1> rightByCosts{};
    std::array<std::uint8_t, console::columnCount + 1> leftByCosts{};
    std::array<std::uint8_t, console::rowCount + 1> downByCosts{};
    // The expansions of the moves sent so far, so that a move is expanded once.
    mutable std::array<KeptExpansions, capabilityCount> kept;
};

} // namespace terminal

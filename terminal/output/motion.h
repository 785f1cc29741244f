#pragma once

#include "console/screen.h"
#include "terminal/output/capabilities.h"
#include "terminal/output/parameterString.h"

#include <array>
#include <cstdint>
#include <string>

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
    // A whole move: how, and the choice made for each of its parts.
    struct Route {
        int cost = 0;
        enum Kind { address, home, rowThenColumn, lineStartThenColumn } kind = address;
        Choice first;
        Choice second;
    };
    // The cheapest way of a part of a move for a distance, worked out at load: its cost and
    // its place among the candidates.
    struct Way {
        std::uint16_t cost = 0;
        std::uint8_t way = 0;
    };
    Choice horizontal(int from, int to) const;
    Choice vertical(int from, int to) const;
    Route route(int fromRow, int fromColumn, int row, int column) const;

    // The motions by their terminfo names.
    std::string home;
    std::string cr;
    std::string nel;
    std::string cud1;
    std::string cuf1;
    std::string cub1;
    ParameterString cup;
    ParameterString hpa;
    ParameterString vpa;
    ParameterString cuf;
    ParameterString cub;
    ParameterString cud;
    int homeCost = 0;
    int returnCost = 0;
    int cheapestRightward = 0;
    // Worked out at load for every distance that a move of the model can take: right and
    // left along a row, down in a column, and down to a row's start.
    std::array<Way, console::columnCount + 1> rightCosts{};
    std::array<Way, console::columnCount + 1> leftCosts{};
    std::array<std::uint16_t, console::rowCount + 1> downCosts{};
    std::array<Way, console::rowCount + 1> lineStartCosts{};
    // hpa by column and vpa by row, from 0, and cup by row and column, each from 0.
    std::array<std::uint16_t, console::columnCount> columnCosts{};
    std::array<std::uint16_t, console::rowCount> rowCosts{};
    std::array<std::array<std::uint16_t, console::columnCount>, console::rowCount> addressCosts{};
};

} // namespace terminal

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bench {

// One line of the table: a figure for lectern and, where they have one, for less and for the
// floor.
struct TableRow {
    std::string figure;
    std::optional<double> lectern;
    std::optional<double> less;
    // Digits after the decimal point for the values.
    int decimals = 0;
    std::optional<double> floor;
};

// Prints figure, lectern, less, floor, lectern / less and lectern / floor as one Markdown
// table on stdout.
void printTable(const std::vector<TableRow>& rows);

} // namespace bench

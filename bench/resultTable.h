#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bench {

// One line of the table: a figure for lectern and, where less has one, for less.
struct TableRow {
    std::string figure;
    std::optional<double> lectern;
    std::optional<double> less;
    // Digits after the decimal point for both values.
    int decimals = 0;
};

// Prints figure, lectern, less and lectern / less as one Markdown table on stdout.
void printTable(const std::vector<TableRow>& rows);

} // namespace bench

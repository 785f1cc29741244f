/*
 * Turns the rows into text cells first and prints them afterwards, because a column's width is
 * known only once all its cells exist. Missing values and zero divisors become text at that stage,
 * so the printing handles plain strings alone. The header is row 0 of the same grid and counts
 * towards the widths.
 */
#include "bench/resultTable.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace bench {
namespace {

std::string formatValue(std::optional<double> value, int decimals) {
    if (!value) {
        return "-";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, *value);
    return text;
}

std::string formatRatio(std::optional<double> ours, std::optional<double> theirs) {
    if (!ours || !theirs) {
        return "-";
    }
    // A zero divisor is settled before the division: 0 against 0 reads 1.00, 3 against 0 reads
    // inf.
    if (*theirs == 0) {
        return *ours == 0 ? "1.00" : "inf";
    }
    return formatValue(*ours / *theirs, 2);
}

constexpr std::size_t columnCount = 6;

} // namespace

void printTable(const std::vector<TableRow>& rows) {
    std::vector<std::array<std::string, columnCount>> cells{
        {"figure", "lectern", "less", "floor", "ratio", "to floor"}};
    for (const TableRow& row : rows) {
        cells.push_back({row.figure, formatValue(row.lectern, row.decimals),
                         formatValue(row.less, row.decimals), formatValue(row.floor, row.decimals),
                         formatRatio(row.lectern, row.less), formatRatio(row.lectern, row.floor)});
    }
    std::array<std::size_t, columnCount> widths{};
    for (const auto& line : cells) {
        for (std::size_t column = 0; column < widths.size(); ++column) {
            widths[column] = std::max(widths[column], line[column].size());
        }
    }
    const auto printLine = [&](const std::array<std::string, columnCount>& line) {
        std::printf("| %-*s |", static_cast<int>(widths[0]), line[0].c_str());
        for (std::size_t column = 1; column < widths.size(); ++column) {
            std::printf(" %*s |", static_cast<int>(widths[column]), line[column].c_str());
        }
        std::printf("\n");
    };
    printLine(cells[0]);
    // The dashes also cover the space on either side of a cell. In the later columns a colon takes
    // the last place, which right-aligns them in Markdown: width 5 gives 6 dashes and a colon, 7
    // characters like the padded cell.
    std::printf("|%s|", std::string(widths[0] + 2, '-').c_str());
    for (std::size_t column = 1; column < widths.size(); ++column) {
        std::printf("%s:|", std::string(widths[column] + 1, '-').c_str());
    }
    std::printf("\n");
    for (std::size_t line = 1; line < cells.size(); ++line) {
        printLine(cells[line]);
    }
}

} // namespace bench

#pragma once

#include "console/screen.h"

#include <algorithm>
#include <bitset>
#include <cstddef>

namespace terminal {

// A set of the columns of a row, 1 to 80, so that a row's cells are sorted into kinds and
// the kinds combined.
class ColumnSet {
  public:
    ColumnSet() = default;

    // The columns from first to last, none where last < first.
    static ColumnSet range(int first, int last) {
        first = std::max(first, 1);
        last = std::min(last, console::columnCount);
        ColumnSet set;
        if (first <= last) {
            set.columns.set();
            set.columns >>= static_cast<std::size_t>(console::columnCount - (last - first + 1));
            set.columns <<= static_cast<std::size_t>(first - 1);
        }
        return set;
    }

    bool has(int column) const { return columns[bit(column)]; }
    void add(int column) { columns[bit(column)] = true; }
    bool empty() const { return columns.none(); }
    int count() const { return static_cast<int>(columns.count()); }

    // The first column from column on that is in the set, columnCount + 1 where none is.
    int nextFrom(int column) const {
        while (column <= console::columnCount && !has(column)) {
            ++column;
        }
        return column;
    }
    // The first column from column on that is not in the set, columnCount + 1 where none is.
    int nextOutsideFrom(int column) const {
        while (column <= console::columnCount && has(column)) {
            ++column;
        }
        return column;
    }
    // The last column up to column that is in the set, 0 where none is.
    int lastUpTo(int column) const {
        column = std::min(column, console::columnCount);
        while (column >= 1 && !has(column)) {
            --column;
        }
        return column;
    }
    // How many runs of neighbouring columns the set holds.
    int runCount() const {
        int runs = 0;
        for (int column = 1; column <= console::columnCount; ++column) {
            runs += has(column) && (column == 1 || !has(column - 1)) ? 1 : 0;
        }
        return runs;
    }

    friend ColumnSet operator&(ColumnSet a, ColumnSet b) {
        return ColumnSet(a.columns & b.columns);
    }
    friend ColumnSet operator|(ColumnSet a, ColumnSet b) {
        return ColumnSet(a.columns | b.columns);
    }
    ColumnSet operator~() const { return ColumnSet(~columns); }
    ColumnSet& operator|=(ColumnSet other) { return *this = *this | other; }
    ColumnSet& operator&=(ColumnSet other) { return *this = *this & other; }
    friend bool operator==(const ColumnSet&, const ColumnSet&) = default;

  private:
    using Bits = std::bitset<console::columnCount>;

    explicit ColumnSet(Bits bits) : columns(bits) {}
    static std::size_t bit(int column) { return static_cast<std::size_t>(column - 1); }

    Bits columns;
};

} // namespace terminal

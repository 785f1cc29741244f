#pragma once

#include "console/screen.h"

#include <bit>
#include <cstdint>

namespace terminal {

// A set of the columns of a row, 1 to 80, as bits, so that a row's cells are sorted into
// kinds by a few operations on words and the next column of a kind is found by counting
// zeros.
class ColumnSet {
  public:
    constexpr ColumnSet() = default;

    // The set whose columns 1 to 64 are the bits of the first word from its lowest on, and
    // columns 65 to 80 those of the second.
    static constexpr ColumnSet ofWords(std::uint64_t columnsTo64, std::uint64_t columnsFrom65) {
        return ColumnSet(columnsTo64, columnsFrom65 & highMask);
    }

    // The columns from first to last, none where last < first.
    static constexpr ColumnSet range(int first, int last) {
        ColumnSet set;
        if (first <= last) {
            set.low = spanOf(first - 1, last - 1, 0);
            set.high = spanOf(first - 1, last - 1, 64);
        }
        return set;
    }

    constexpr bool has(int column) const {
        const int bit = column - 1;
        return ((bit < 64 ? low >> bit : high >> (bit - 64)) & 1) != 0;
    }
    constexpr void add(int column) {
        const int bit = column - 1;
        (bit < 64 ? low : high) |= std::uint64_t{1} << (bit & 63);
    }
    constexpr bool empty() const { return (low | high) == 0; }
    constexpr int count() const { return bitsSet(low) + bitsSet(high); }

    // The first column from column on that is in the set, columnCount + 1 where none is.
    constexpr int nextFrom(int column) const {
        if (column > console::columnCount) {
            return console::columnCount + 1;
        }
        const int bit = column - 1;
        if (bit < 64) {
            const std::uint64_t left = low & (~std::uint64_t{0} << bit);
            if (left != 0) {
                return std::countr_zero(left) + 1;
            }
            return high != 0 ? 64 + std::countr_zero(high) + 1 : console::columnCount + 1;
        }
        const std::uint64_t left = high & (~std::uint64_t{0} << (bit - 64));
        return left != 0 ? 64 + std::countr_zero(left) + 1 : console::columnCount + 1;
    }
    // The first column from column on that is not in the set, columnCount + 1 where none is.
    constexpr int nextOutsideFrom(int column) const { return (~*this).nextFrom(column); }
    // The last column up to column that is in the set, 0 where none is.
    constexpr int lastUpTo(int column) const {
        const ColumnSet upTo = *this & range(1, column);
        if (upTo.high != 0) {
            return 64 + 64 - std::countl_zero(upTo.high);
        }
        return upTo.low != 0 ? 64 - std::countl_zero(upTo.low) : 0;
    }
    // The set with each column moved by columns to the right, or to the left for a negative
    // count; columns moved past either end are dropped.
    constexpr ColumnSet moved(int columns) const {
        // A word shifted by all its 64 bits is undefined, so a move by none is one of its own.
        if (columns == 0) {
            return *this;
        }
        if (columns >= 64) {
            return ColumnSet(0, (low << (columns - 64)) & highMask);
        }
        if (columns > 0) {
            return ColumnSet(low << columns,
                             ((high << columns) | (low >> (64 - columns))) & highMask);
        }
        if (columns <= -64) {
            return ColumnSet(high >> (-columns - 64), 0);
        }
        return ColumnSet((low >> -columns) | (high << (64 + columns)), high >> -columns);
    }
    // The columns where a run of the set's columns begins.
    constexpr ColumnSet runStarts() const {
        ColumnSet starts;
        starts.low = low & ~(low << 1);
        starts.high = high & ~((high << 1) | (low >> 63));
        return starts;
    }

    friend constexpr ColumnSet operator&(ColumnSet a, ColumnSet b) {
        return ColumnSet(a.low & b.low, a.high & b.high);
    }
    friend constexpr ColumnSet operator|(ColumnSet a, ColumnSet b) {
        return ColumnSet(a.low | b.low, a.high | b.high);
    }
    constexpr ColumnSet operator~() const { return ColumnSet(~low, ~high & highMask); }
    constexpr ColumnSet& operator|=(ColumnSet other) { return *this = *this | other; }
    constexpr ColumnSet& operator&=(ColumnSet other) { return *this = *this & other; }
    friend constexpr bool operator==(ColumnSet, ColumnSet) = default;

  private:
    static constexpr std::uint64_t highMask = (std::uint64_t{1} << (console::columnCount - 64)) - 1;
    static_assert(console::columnCount > 64 && console::columnCount <= 128);

    constexpr ColumnSet(std::uint64_t lowBits, std::uint64_t highBits)
        : low(lowBits), high(highBits) {}

    // The bits from first to last, counted from 0, that fall in the word from base on.
    static constexpr std::uint64_t spanOf(int first, int last, int base) {
        const int from = first - base < 0 ? 0 : first - base;
        const int to = last - base > 63 ? 63 : last - base;
        if (to < 0 || from > 63 || from > to) {
            return 0;
        }
        const std::uint64_t upTo =
            to == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to + 1)) - 1;
        return upTo & (~std::uint64_t{0} << from);
    }

    // The bits set in the word. On x86-64, where the processor's instruction for it is not
    // assumed, std::popcount is a call into the compiler's library: a Page Down frame counts
    // some 200 sets, and the calls took 3 % of it.
    static constexpr int bitsSet(std::uint64_t bits) {
#if defined(__x86_64__) && !defined(__POPCNT__)
        bits = bits - ((bits >> 1) & 0x5555555555555555);
        bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
        bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0f;
        return static_cast<int>((bits * 0x0101010101010101) >> 56);
#else
        return std::popcount(bits);
#endif
    }

    // Columns 1 to 64, then 65 to 80.
    std::uint64_t low = 0;
    std::uint64_t high = 0;
};

} // namespace terminal

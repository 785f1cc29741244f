/*
 * Works out how many bytes a terminfo string takes once its numbers are filled in, and keeps
 * expansions for reuse. The ExpansionCost constructor expands the string at sample values and
 * looks for a Form that fits them all, else it fills a table, so operator() expands nothing.
 * KeptExpansions expands a pair at its first use and copies it afterwards.
 */
#include "terminal/expansionCost.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <term.h>

namespace terminal {
namespace {

int digitsOf(int value) {
    return value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : 4;
}

int expandedCost(const std::string& format, int first, int second) {
    const char* expanded = tiparm(format.c_str(), first, second);
    return expanded == nullptr ? 0 : sentSize(expanded);
}

// Values on both sides of every change in the number of digits, as far as the limit.
std::vector<int> samplesUpTo(int limit) {
    std::vector<int> samples;
    // A parameter counted from 1 prints 9 as 10, so its length changes between 8 and 9; one
    // counted from 0 changes between 9 and 10. The values around 100 do the same for three digits.
    for (const int value : {0, 1, 8, 9, 10, 11, 98, 99, 100, 101}) {
        if (value <= limit) {
            samples.push_back(value);
        }
    }
    return samples;
}

} // namespace

int sentSize(const std::string& bytes) {
    return static_cast<int>(bytes.size() + std::count(bytes.begin(), bytes.end(), '\n'));
}

int ExpansionCost::Form::cost(int first, int second) const {
    return fixed + (firstPrinted ? digitsOf(first + firstOffset) : 0) +
           (secondPrinted ? digitsOf(second + secondOffset) : 0);
}

ExpansionCost::ExpansionCost(const std::string& format, int firstLimit, int secondLimit)
    : isPresent(!format.empty()) {
    if (!isPresent) {
        return;
    }
    const std::vector<int> firsts = samplesUpTo(firstLimit);
    const std::vector<int> seconds = samplesUpTo(secondLimit);
    std::vector<std::array<int, 3>> samples;
    for (const int first : firsts) {
        for (const int second : seconds) {
            samples.push_back({first, second, expandedCost(format, first, second)});
        }
    }
    // The forms in turn, from the simplest: the first that gives every sample's cost.
    for (int shape = 0; shape < 16; ++shape) {
        Form candidate;
        candidate.firstPrinted = (shape & 1) != 0;
        candidate.firstOffset = (shape >> 1) & 1;
        candidate.secondPrinted = (shape & 4) != 0;
        candidate.secondOffset = (shape >> 3) & 1;
        // fixed is still 0 here, so cost() gives the digits alone. For ESC [ %i%p1%d ; %p2%d H,
        // the sample 0, 0 expands to 6 bytes, 2 of them digits, which leaves a fixed part of 4.
        candidate.fixed = samples[0][2] - candidate.cost(samples[0][0], samples[0][1]);
        if (std::all_of(samples.begin(), samples.end(), [&candidate](const auto& sample) {
                return candidate.cost(sample[0], sample[1]) == sample[2];
            })) {
            form = candidate;
            return;
        }
    }
    secondSpan = secondLimit + 1;
    for (int first = 0; first <= firstLimit; ++first) {
        for (int second = 0; second <= secondLimit; ++second) {
            // A cost above 255 is stored as 255 to fit the byte.
            table.push_back(
                static_cast<std::uint8_t>(std::min(expandedCost(format, first, second), 255)));
        }
    }
}

int ExpansionCost::operator()(int first, int second) const {
    // An absent capability also comes here and costs 0 by the default form, so present() has to be
    // asked first.
    if (table.empty()) {
        return form.cost(first, second);
    }
    // The index is not checked: both values must lie within the constructor's limits, or the read
    // lands on another pair or outside the table.
    return table[static_cast<std::size_t>(first * secondSpan + second)];
}

void KeptExpansions::append(const std::string& format, int first, int second, std::string& out) {
    // With second at most 100, no two pairs share a key: 0, 100 gives 100 and 1, 0 gives 101. The
    // format is not part of the key, so one object must serve a single string.
    const auto key = static_cast<std::size_t>(first * 101 + second);
    if (kept.size() <= key) {
        kept.resize(key + 1);
    }
    Kept& expansion = kept[key];
    if (!expansion.known) {
        const char* expanded = tiparm(format.c_str(), first, second);
        const std::string_view text = expanded == nullptr ? "" : expanded;
        // The start is taken before the text is appended, and as an offset it stays valid when
        // bytes reallocates.
        expansion = Kept{static_cast<std::uint16_t>(bytes.size()),
                         static_cast<std::uint8_t>(text.size()), true};
        bytes += text;
    }
    out.append(bytes, expansion.start, expansion.size);
}

} // namespace terminal

/*
 * Expands a terminfo string with up to two parameters and tells what it costs to send without
 * expanding it. The constructor first tries to split the string into literals and decimal
 * parameters, which append then joins without tiparm. A string that does not fit has its costs
 * sampled through tiparm and matched to a formula, or else tabulated for every parameter pair up
 * to the limits.
 */
#include "terminal/output/parameterString.h"

#include <algorithm>
#include <term.h>

namespace terminal {
namespace {

// Right up to 9999; larger values still count as four digits.
int digitsOf(int value) {
    return value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : 4;
}

// Digits come out lowest first and are copied back in reverse: 207 is stored as 7, 0, 2. The do
// loop makes 0 print one digit. The value must not be negative.
void appendDecimal(std::string& out, int value) {
    std::array<char, 12> digits;
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0) {
        out += digits[--count];
    }
}

int expandedCost(const std::string& format, int first, int second) {
    // The result lies in a buffer that the library reuses, so it is measured before the next call.
    const char* expanded = tiparm(format.c_str(), first, second);
    return expanded == nullptr ? 0 : sentSize(expanded);
}

// Values on both sides of every change in the number of digits, as far as the limit.
std::vector<int> samplesUpTo(int limit) {
    // A limit of 24 gives 0, 1, 8, 9, 10 and 11. With %i the length changes between 8 and 9
    // instead of 9 and 10, hence both pairs.
    std::vector<int> samples;
    for (const int value : {0, 1, 8, 9, 10, 11, 98, 99, 100, 101}) {
        if (value <= limit) {
            samples.push_back(value);
        }
    }
    return samples;
}

} // namespace

// A line feed counts twice, for the return that the tty may add to it.
int sentSize(const std::string& bytes) {
    return static_cast<int>(bytes.size() + std::count(bytes.begin(), bytes.end(), '\n'));
}

// For cup as ESC [ %i %p1%d ; %p2%d H, fixed is 4, so row 9 and column 0 cost 4 + 2 + 1 = 7.
int ParameterString::Form::cost(int first, int second) const {
    return fixed + (firstPrinted ? digitsOf(first + firstOffset) : 0) +
           (secondPrinted ? digitsOf(second + secondOffset) : 0);
}

ParameterString::ParameterString(const std::string& text, int firstLimit, int secondLimit)
    : isPresent(!text.empty()), format(text) {
    if (!isPresent) {
        return;
    }
    direct = readDirectForm(text);
    // A failed reading can leave pieces and literals half filled. append checks direct before
    // using them, and workOutCosts replaces form or fills the table that cost prefers to it.
    if (!direct) {
        workOutCosts(firstLimit, secondLimit);
    }
}

// Reads the string as literal bytes, %% for a percent sign, %i before any parameter, and
// %p1%d or %p2%d, which print a parameter in decimal; false for anything else.
bool ParameterString::readDirectForm(const std::string& text) {
    Piece piece;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] != '%' || text.compare(at, 2, "%%") == 0) {
            literals += text[at];
            at += text[at] == '%' ? 2 : 1;
            ++piece.literalSize;
        } else if (text.compare(at, 2, "%i") == 0 && pieceCount == 0) {
            // One increment serves every parameter, so %i is taken only before the first of them.
            increment = 1;
            at += 2;
        } else if ((text.compare(at, 5, "%p1%d") == 0 || text.compare(at, 5, "%p2%d") == 0) &&
                   pieceCount + 1 < static_cast<int>(pieces.size())) {
            // The bound just checked keeps one slot free for the literals after the last
            // parameter.
            piece.parameter = static_cast<std::uint8_t>(text[at + 2] - '0');
            pieces[static_cast<std::size_t>(pieceCount++)] = piece;
            piece = Piece{static_cast<std::uint8_t>(literals.size()), 0, 0};
            at += 5;
        } else {
            return false;
        }
        // A piece keeps its start in literals as eight bits, which a longer text would overflow.
        if (literals.size() > 255) {
            return false;
        }
    }
    // The closing piece has parameter 0: only literals, such as the final H of cup.
    pieces[static_cast<std::size_t>(pieceCount++)] = piece;
    form.fixed = sentSize(literals);
    for (int index = 0; index < pieceCount; ++index) {
        const std::uint8_t parameter = pieces[static_cast<std::size_t>(index)].parameter;
        // A parameter printed twice costs its digits twice: the table form takes that.
        if ((parameter == 1 && form.firstPrinted) || (parameter == 2 && form.secondPrinted)) {
            return false;
        }
        (parameter == 1 ? form.firstPrinted : form.secondPrinted) |= parameter != 0;
    }
    form.firstOffset = increment;
    form.secondOffset = increment;
    return true;
}

void ParameterString::workOutCosts(int firstLimit, int secondLimit) {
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
        // Solves for fixed from the first sample: a cost of 6 at 0, 0 with both printed leaves 4.
        // The other samples then test the guess.
        candidate.fixed = samples[0][2] - candidate.cost(samples[0][0], samples[0][1]);
        if (std::all_of(samples.begin(), samples.end(), [&candidate](const auto& sample) {
                return candidate.cost(sample[0], sample[1]) == sample[2];
            })) {
            form = candidate;
            return;
        }
    }
    // The table runs row by row: with a secondLimit of 79, the pair 2, 5 is at 2 * 80 + 5 = 165.
    // Costs are capped at 255 to fit a byte.
    secondSpan = secondLimit + 1;
    for (int first = 0; first <= firstLimit; ++first) {
        for (int second = 0; second <= secondLimit; ++second) {
            table.push_back(
                static_cast<std::uint8_t>(std::min(expandedCost(format, first, second), 255)));
        }
    }
}

int ParameterString::cost(int first, int second) const {
    if (table.empty()) {
        return form.cost(first, second);
    }
    // Nothing checks the range here, so both parameters must lie within the limits given to the
    // constructor.
    return table[static_cast<std::size_t>(first * secondSpan + second)];
}

void ParameterString::append(std::string& out, int first, int second) const {
    if (!direct) {
        // A failed expansion adds nothing, in step with the cost of 0 from expandedCost.
        if (const char* expanded = tiparm(format.c_str(), first, second)) {
            out += expanded;
        }
        return;
    }
    for (int index = 0; index < pieceCount; ++index) {
        const Piece& piece = pieces[static_cast<std::size_t>(index)];
        out.append(literals, piece.literalStart, piece.literalSize);
        if (piece.parameter != 0) {
            appendDecimal(out, (piece.parameter == 1 ? first : second) + increment);
        }
    }
}

} // namespace terminal

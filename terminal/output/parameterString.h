#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace terminal {

// The bytes that a line feed costs on its way: the tty's output processing, left as it is
// set, by default sends a return before it.
int sentSize(const std::string& bytes);

// A capability with one or two number parameters, such as cup, and what each expansion of it
// costs. Where the string does nothing but print its parameters in decimal among literal
// bytes, as the motions of every entry that lectern is tested with do, its expansions are
// written here directly. Any other string is expanded by tiparm, and what its expansions
// cost is worked out at load from a few of them: a fixed part and, for each parameter, its
// decimal digits where the string prints them, counted from 0 or from 1; a string of no such
// form is expanded at load for every value up to the limits.
class ParameterString {
  public:
    // A capability that the terminal lacks.
    ParameterString() = default;
    ParameterString(const std::string& format, int firstLimit, int secondLimit = 0);

    bool present() const { return isPresent; }
    int cost(int first, int second = 0) const;
    void append(std::string& out, int first, int second = 0) const;

  private:
    // A piece of the direct form: literal bytes, then the parameter printed after them, 0 for
    // none.
    struct Piece {
        std::uint8_t literalStart = 0;
        std::uint8_t literalSize = 0;
        std::uint8_t parameter = 0;
    };
    struct Form {
        int fixed = 0;
        int firstOffset = 0;
        int secondOffset = 0;
        bool firstPrinted = false;
        bool secondPrinted = false;
        int cost(int first, int second) const;
    };
    bool readDirectForm(const std::string& text);
    void workOutCosts(int firstLimit, int secondLimit);

    bool isPresent = false;
    bool direct = false;
    std::string format;
    // The direct form: its pieces, the literal bytes that they point into, and what %i adds.
    std::array<Piece, 4> pieces{};
    int pieceCount = 0;
    std::string literals;
    int increment = 0;
    // What an expansion costs: by the form, or for a string of another form by the table of
    // every pair of values up to the limits.
    Form form;
    std::vector<std::uint8_t> table;
    int secondSpan = 0;
};

} // namespace terminal

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace terminal {

// The bytes that a line feed costs on its way: the tty's output processing, left as it is
// set, by default sends a return before it.
int sentSize(const std::string& bytes);

// What sending a capability with one or two number parameters costs for each value, worked
// out at load from a few expansions: a fixed part and, for each parameter, its decimal digits
// where the string prints them, counted from 0 or from 1. A string of any other form is
// expanded at load for every value up to the limits.
class ExpansionCost {
  public:
    // A capability that the terminal lacks.
    ExpansionCost() = default;
    ExpansionCost(const std::string& format, int firstLimit, int secondLimit = 0);

    bool present() const { return isPresent; }
    int operator()(int first, int second = 0) const;

  private:
    struct Form {
        int fixed = 0;
        int firstOffset = 0;
        int secondOffset = 0;
        bool firstPrinted = false;
        bool secondPrinted = false;
        int cost(int first, int second) const;
    };

    bool isPresent = false;
    Form form;
    // For a string of another form: the cost of every pair of values up to the limits.
    std::vector<std::uint8_t> table;
    int secondSpan = 0;
};

// The expansions of one capability that have been sent, kept so that each is expanded once.
class KeptExpansions {
  public:
    // Appends the capability's expansion for the parameters, from 0 up to 100 each.
    void append(const std::string& format, int first, int second, std::string& out);

  private:
    struct Kept {
        std::uint16_t start = 0;
        std::uint8_t size = 0;
        bool known = false;
    };
    std::vector<Kept> kept;
    std::string bytes;
};

} // namespace terminal

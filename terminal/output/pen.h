#pragma once

#include "console/screen.h"
#include "terminal/output/capabilities.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>

namespace terminal {

// The attributes that the terminal draws with. A colour of -1 is the terminal's default;
// in direct mode colours are PC colour numbers, otherwise terminal colour numbers.
struct Pen {
    std::int8_t foreground = -1;
    std::int8_t background = -1;
    bool bold = false;
    bool reverse = false;
    friend bool operator==(const Pen& a, const Pen& b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    }
};

// The pen of every pair of PC colours, foreground first, in every colour mode.
extern const std::array<std::array<Pen, 16 * 16>, 4> pensByMode;

// The pen that shows a pair of PC colours in the mode.
inline const Pen& penOf(int foreground, int background, ColourMode mode) {
    return pensByMode[static_cast<std::size_t>(mode)]
                     [static_cast<std::size_t>((foreground & 15) * 16 + (background & 15))];
}

// The bytes of every pen change, worked out once: sgr0, bold, rev and each colour that the
// mode sends, so that a change is weighed by adding their lengths.
class PenChanges {
  public:
    explicit PenChanges(const TerminalCapabilities& capabilities);

    // What going from the pen (unknown where empty) to another sends.
    int cost(const std::optional<Pen>& from, const Pen& to) const;
    // Sends the change and takes the new pen.
    void change(std::optional<Pen>& pen, const Pen& to, std::string& out) const;
    // Whether the change must go through sgr0: bold and reverse can only be turned off, and
    // the default colours had back, by resetting every attribute.
    static bool resets(const std::optional<Pen>& from, const Pen& to) {
        const auto backToDefault = [](int fromColour, int toColour) {
            return fromColour >= 0 && toColour < 0;
        };
        return !from || (from->bold && !to.bold) || (from->reverse && !to.reverse) ||
               backToDefault(from->foreground, to.foreground) ||
               backToDefault(from->background, to.background);
    }

  private:
    std::string reset;
    std::string bold;
    std::string reverse;
    std::array<std::string, 16> foregrounds;
    std::array<std::string, 16> backgrounds;
    int resetCost = 0;
    int boldCost = 0;
    int reverseCost = 0;
    std::array<int, 16> foregroundCosts{};
    std::array<int, 16> backgroundCosts{};
};

} // namespace terminal

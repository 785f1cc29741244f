#include "terminal/output/pen.h"

#include "console/pcColours.h"
#include "terminal/output/parameterString.h"

#include <term.h>

namespace terminal {
namespace {

int ansiColour(int pcColour) {
    return pcColours::ansiOfPc[static_cast<std::size_t>(pcColour & 7)];
}

Pen workOutPen(int foreground, int background, ColourMode mode) {
    const bool bright = foreground >= 8;
    switch (mode) {
    case ColourMode::direct:
        return Pen{static_cast<std::int8_t>(foreground), static_cast<std::int8_t>(background),
                   false, false};
    case ColourMode::sixteen:
        return Pen{static_cast<std::int8_t>(ansiColour(foreground) + (bright ? 8 : 0)),
                   static_cast<std::int8_t>(ansiColour(background)), false, false};
    case ColourMode::eight:
        return Pen{static_cast<std::int8_t>(ansiColour(foreground)),
                   static_cast<std::int8_t>(ansiColour(background)), bright, false};
    case ColourMode::none:
        break;
    }
    // Without colour, what still tells cells apart is brightness: bright text is bold, and
    // dark text on a lighter ground is shown reversed.
    return Pen{-1, -1, bright, pcColours::lightness(background) > pcColours::lightness(foreground)};
}

constexpr std::size_t colourCount = 16;

// Most terminfo entries have no capability for 24-bit colour, even for terminals that
// understand it; a terminal that sets COLORTERM to truecolor or 24bit promises the ISO 8613-6
// form, so this is the one sequence built here rather than read from terminfo.
std::string directColourSgr(bool foreground, pcColours::Rgb rgb) {
    std::string out = "\x1b[";
    out += foreground ? "38" : "48";
    for (const int part : {2, int{rgb.red}, int{rgb.green}, int{rgb.blue}}) {
        out += ';';
        out += std::to_string(part);
    }
    out += 'm';
    return out;
}

std::string expanded(const std::string& format, int first, int second = 0, int third = 0) {
    if (format.empty()) {
        return {};
    }
    const char* bytes = tiparm(format.c_str(), first, second, third);
    return bytes == nullptr ? std::string() : std::string(bytes);
}

// What sets a colour of the pen in the mode: colour is a PC colour in direct mode, else a
// terminal colour.
std::string colourBytes(const TerminalCapabilities& capabilities, bool foreground, int colour) {
    const Capability ansi = foreground ? Capability::foreground : Capability::background;
    if (capabilities.colourMode != ColourMode::direct) {
        return expanded(capabilities[ansi], colour);
    }
    const pcColours::Rgb rgb = pcColours::palette[static_cast<std::size_t>(colour)];
    if (capabilities.packedRgbColours) {
        return expanded(capabilities[ansi],
                        (int{rgb.red} << 16) | (int{rgb.green} << 8) | int{rgb.blue});
    }
    const Capability exact = foreground ? Capability::rgbForeground : Capability::rgbBackground;
    if (capabilities[exact].empty()) {
        return directColourSgr(foreground, rgb);
    }
    return expanded(capabilities[exact], int{rgb.red}, int{rgb.green}, int{rgb.blue});
}

} // namespace

// Worked out once: the pen is asked for each cell that is drawn or weighed.
const std::array<std::array<Pen, 16 * 16>, 4> pensByMode = [] {
    std::array<std::array<Pen, 16 * 16>, 4> table{};
    for (std::size_t mode = 0; mode < table.size(); ++mode) {
        for (std::size_t pair = 0; pair < colourCount * colourCount; ++pair) {
            table[mode][pair] =
                workOutPen(static_cast<int>(pair / colourCount),
                           static_cast<int>(pair % colourCount), static_cast<ColourMode>(mode));
        }
    }
    return table;
}();

PenChanges::PenChanges(const TerminalCapabilities& capabilities)
    : reset(capabilities[Capability::resetAttributes]), bold(capabilities[Capability::bold]),
      reverse(capabilities[Capability::reverse]), resetCost(sentSize(reset)),
      boldCost(sentSize(bold)), reverseCost(sentSize(reverse)) {
    if (capabilities.colourMode == ColourMode::none) {
        return;
    }
    for (std::size_t colour = 0; colour < colourCount; ++colour) {
        foregrounds[colour] = colourBytes(capabilities, true, static_cast<int>(colour));
        backgrounds[colour] = colourBytes(capabilities, false, static_cast<int>(colour));
        foregroundCosts[colour] = sentSize(foregrounds[colour]);
        backgroundCosts[colour] = sentSize(backgrounds[colour]);
    }
}

int PenChanges::cost(const std::optional<Pen>& from, const Pen& to) const {
    if (from == to) {
        return 0;
    }
    const bool resetFirst = resets(from, to);
    const Pen current = resetFirst ? Pen{} : *from;
    int total = resetFirst ? resetCost : 0;
    total += to.bold && !current.bold ? boldCost : 0;
    total += to.reverse && !current.reverse ? reverseCost : 0;
    if (to.foreground != current.foreground && to.foreground >= 0) {
        total += foregroundCosts[static_cast<std::size_t>(to.foreground)];
    }
    if (to.background != current.background && to.background >= 0) {
        total += backgroundCosts[static_cast<std::size_t>(to.background)];
    }
    return total;
}

void PenChanges::change(std::optional<Pen>& pen, const Pen& to, std::string& out) const {
    if (pen == to) {
        return;
    }
    if (resets(pen, to)) {
        out += reset;
        pen = Pen{};
    }
    if (to.bold && !pen->bold) {
        out += bold;
    }
    if (to.reverse && !pen->reverse) {
        out += reverse;
    }
    if (to.foreground != pen->foreground && to.foreground >= 0) {
        out += foregrounds[static_cast<std::size_t>(to.foreground)];
    }
    if (to.background != pen->background && to.background >= 0) {
        out += backgrounds[static_cast<std::size_t>(to.background)];
    }
    pen = to;
}

} // namespace terminal

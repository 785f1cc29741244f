#include "terminal/output/capabilities.h"

#include "terminal/output/asciiGlyphs.h"
#include "terminal/terminfo/entry.h"

#include <algorithm>

namespace terminal {
namespace {

using terminfo::flagCapability;
using terminfo::numberCapability;
using terminfo::stringCapability;

// Removes every padding request, $<...> with a delay in milliseconds, from a string.
std::string withoutPadding(std::string text) {
    std::size_t start = 0;
    while ((start = text.find("$<", start)) != std::string::npos) {
        const std::size_t end = text.find('>', start);
        if (end == std::string::npos || text.find_first_not_of("0123456789.*/", start + 2) != end) {
            start += 2;
            continue;
        }
        text.erase(start, end - start + 1);
    }
    return text;
}

// acsc lists pairs: a character of the VT100's alternate set, then the character that this
// terminal uses for the same glyph.
std::array<char, 256> alternateGlyphsOf(const std::string& acsc) {
    std::array<char, 256> glyphs{};
    for (const asciiGlyphs::AcsForm& form : asciiGlyphs::acsForms) {
        for (std::size_t pair = 0; pair + 1 < acsc.size(); pair += 2) {
            if (acsc[pair] == form.acs) {
                glyphs[form.code] = acsc[pair + 1];
                break;
            }
        }
    }
    return glyphs;
}

} // namespace

ColourMode chooseColourMode(int terminalColours, bool hasAnsiColours, ColourSettings settings) {
    if (!settings.noColor.empty()) {
        return ColourMode::none;
    }
    if (settings.colorTerm == "truecolor" || settings.colorTerm == "24bit") {
        return ColourMode::direct;
    }
    if (!hasAnsiColours || terminalColours < 8) {
        return ColourMode::none;
    }
    if (terminalColours >= directColourCount) {
        return ColourMode::direct;
    }
    return terminalColours >= 16 ? ColourMode::sixteen : ColourMode::eight;
}

TerminalCapabilities readCapabilities(bool utf8, ColourSettings settings) {
    TerminalCapabilities capabilities;
    for (const CapabilityName& row : capabilityTable) {
        capabilities.strings[static_cast<std::size_t>(row.capability)] =
            withoutPadding(stringCapability(row.name));
    }
    const bool hasAnsiColours = !capabilities[Capability::foreground].empty() &&
                                !capabilities[Capability::background].empty();
    const int colours = numberCapability("colors");
    capabilities.colourMode = chooseColourMode(colours, hasAnsiColours, settings);
    capabilities.packedRgbColours = colours >= directColourCount;
    capabilities.utf8 = utf8;
    capabilities.erasesInBackground = flagCapability("bce");
    // The size that the kernel reports for the terminal where setupterm loaded the entry, else
    // the entry's own; the shown screen sets the size it finds at every redraw.
    capabilities.width = std::max(numberCapability("cols"), 0);
    capabilities.height = std::max(numberCapability("lines"), 0);
    if (!utf8 && !capabilities[Capability::enterAlternateSet].empty() &&
        !capabilities[Capability::exitAlternateSet].empty()) {
        capabilities.alternateGlyphs = alternateGlyphsOf(stringCapability("acsc"));
    }
    return capabilities;
}

} // namespace terminal

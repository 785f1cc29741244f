#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace terminal {

// The terminfo string capabilities that the backend sends, named in capabilityTable below.
enum class Capability : std::uint8_t {
    cursorAddress,
    cursorHome,
    foreground,
    background,
    rgbForeground,
    rgbBackground,
    resetAttributes,
    bold,
    reverse,
    hideCursor,
    showCursor,
    autoMarginsOff,
    autoMarginsOn,
    clearScreen,
    clearToEnd,
    enterAlternateSet,
    exitAlternateSet,
    enableAlternateSet,
    scrollRegion,
    scrollForward,
    scrollForwardBy,
    scrollReverse,
    scrollReverseBy,
    keypadTransmit,
    keypadLocal,
    clearToLineEnd,
    eraseCharacters,
    carriageReturn,
    newLine,
    cursorDown,
    cursorDownBy,
    cursorRight,
    cursorRightBy,
    cursorLeft,
    cursorLeftBy,
    columnAddress,
    rowAddress,
    count,
};

inline constexpr std::size_t capabilityCount = static_cast<std::size_t>(Capability::count);

struct CapabilityName {
    Capability capability;
    const char* name;
};

// Every byte that reaches the terminal, except text, the one direct-colour fallback and the
// designation of ASCII into G0 for entries that shift between sets, comes from one of these.
inline constexpr std::array<CapabilityName, capabilityCount> capabilityTable{{
    {Capability::cursorAddress, "cup"},        // move to a row and column
    {Capability::cursorHome, "home"},          // to the top left
    {Capability::foreground, "setaf"},         // ANSI foreground colour
    {Capability::background, "setab"},         // ANSI background colour
    {Capability::rgbForeground, "setrgbf"},    // 24-bit foreground, an extension few carry
    {Capability::rgbBackground, "setrgbb"},    // 24-bit background
    {Capability::resetAttributes, "sgr0"},     // every attribute off
    {Capability::bold, "bold"},                //
    {Capability::reverse, "rev"},              //
    {Capability::hideCursor, "civis"},         //
    {Capability::showCursor, "cnorm"},         //
    {Capability::autoMarginsOff, "rmam"},      // a write to the last column stays there
    {Capability::autoMarginsOn, "smam"},       //
    {Capability::clearScreen, "clear"},        //
    {Capability::clearToEnd, "ed"},            // with cup, the stand-in for a missing clear
    {Capability::enterAlternateSet, "smacs"},  // line drawing where Unicode cannot be shown
    {Capability::exitAlternateSet, "rmacs"},   //
    {Capability::enableAlternateSet, "enacs"}, // designate the sets that smacs and rmacs pick
    {Capability::scrollRegion, "csr"},         // confine scrolling to a band of rows
    {Capability::scrollForward, "ind"},        // at the bottom of the band, move it up one
    {Capability::scrollForwardBy, "indn"},     // move the band up by a count
    {Capability::scrollReverse, "ri"},         // at the top of the band, move it down one
    {Capability::scrollReverseBy, "rin"},      // move the band down by a count
    {Capability::keypadTransmit, "smkx"},      // keys send what the entry's key names say
    {Capability::keypadLocal, "rmkx"},         //
    {Capability::clearToLineEnd, "el"},        // blank the rest of the row, in the pen where bce
    {Capability::eraseCharacters, "ech"},      // blank a count of cells from the cursor on
    {Capability::carriageReturn, "cr"},        // to the row's first column
    {Capability::newLine, "nel"},              // to the first column of the next row
    {Capability::cursorDown, "cud1"},          // one row down; may also return (a line feed)
    {Capability::cursorDownBy, "cud"},         // down by a count, in the same column
    {Capability::cursorRight, "cuf1"},         //
    {Capability::cursorRightBy, "cuf"},        //
    {Capability::cursorLeft, "cub1"},          //
    {Capability::cursorLeftBy, "cub"},         //
    {Capability::columnAddress, "hpa"},        // to a column of the same row
    {Capability::rowAddress, "vpa"},           // to a row, in the same column
}};

static_assert(
    [] {
        for (std::size_t index = 0; index < capabilityTable.size(); ++index) {
            if (static_cast<std::size_t>(capabilityTable[index].capability) != index) {
                return false;
            }
        }
        return true;
    }(),
    "each capability's row stands at the capability's own place");

// How the PC colours reach the terminal.
enum class ColourMode {
    none,    // no colour codes: bright forms as bold, dark on light as reverse
    eight,   // ANSI 0 to 7, bright foregrounds as bold
    sixteen, // ANSI 0 to 15
    direct,  // the PC palette exactly, as 24-bit colour
};

// What the environment says about colour: the values of COLORTERM and NO_COLOR.
struct ColourSettings {
    std::string_view colorTerm;
    std::string_view noColor;
};

// A terminfo entry with this many colours or more (xterm-direct and the like) takes a colour
// as its red, green and blue packed into one number, 0xRRGGBB, in setaf and setab.
inline constexpr int directColourCount = 1 << 24;

ColourMode chooseColourMode(int terminalColours, bool hasAnsiColours, ColourSettings settings);

// What the frame encoder needs to know about the terminal, read once at start.
struct TerminalCapabilities {
    // Without their padding: no entry that lectern draws on asks for padding at the speed of
    // a pseudo-terminal or the console, where the kernel paces output itself.
    std::array<std::string, capabilityCount> strings;
    ColourMode colourMode = ColourMode::none;
    bool utf8 = false;
    // Whether setaf and setab take packed 24-bit colours.
    bool packedRgbColours = false;
    // For each code page 437 code, the byte that draws it in the alternate character set;
    // 0 where the set has no such glyph or the terminal has no such set.
    std::array<char, 256> alternateGlyphs{};
    // Whether erasing, scrolling included, fills with the current background colour (bce)
    // rather than the default one.
    bool erasesInBackground = false;
    // The terminal's width: an erase in the pen's colours reaches its right edge, past the
    // PC screen's last column where it is wider. 0 while unknown.
    int width = 0;
    // The terminal's height: a scroll region is set back to all of these rows. 0 while
    // unknown, and then nothing is scrolled.
    int height = 0;

    // Empty when the terminal lacks the capability.
    const std::string& operator[](Capability capability) const {
        return strings[static_cast<std::size_t>(capability)];
    }
};

// Reads the capabilities of the description that terminfo::loadEntry loaded: TERM's entry or a
// built-in one.
TerminalCapabilities readCapabilities(bool utf8, ColourSettings settings);

} // namespace terminal

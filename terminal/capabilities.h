#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace terminal {

// The terminfo string capabilities that the backend sends. Every byte that reaches the
// terminal, except text and the one direct-colour fallback, comes from one of these.
enum class Capability {
    cursorAddress,     // cup: move to a row and column
    foreground,        // setaf: ANSI foreground colour
    background,        // setab: ANSI background colour
    rgbForeground,     // setrgbf: 24-bit foreground, an extension few entries carry
    rgbBackground,     // setrgbb: 24-bit background
    resetAttributes,   // sgr0
    bold,              // bold
    reverse,           // rev
    hideCursor,        // civis
    showCursor,        // cnorm
    autoMarginsOff,    // rmam: a write to column 80 stays there, so row 25 never scrolls
    autoMarginsOn,     // smam
    clearScreen,       // clear
    clearToEnd,        // ed: with cup, the stand-in for a missing clear
    enterAlternateSet, // smacs: line drawing where Unicode cannot be shown
    exitAlternateSet,  // rmacs
    scrollRegion,      // csr: confine scrolling to a band of rows
    scrollForward,     // ind: at the bottom of the band, move its lines up one
    scrollForwardBy,   // indn: move the band's lines up by a count
    scrollReverse,     // ri: at the top of the band, move its lines down one
    scrollReverseBy,   // rin: move the band's lines down by a count
    keypadTransmit,    // smkx: cursor and keypad keys send what the entry's key names say
    keypadLocal,       // rmkx
    clearToLineEnd,    // el: blank the rest of the row, in the pen's colours where bce
    carriageReturn,    // cr: to the row's first column
    newLine,           // nel: to the first column of the next row
    cursorDown,        // cud1: one row down; may also return to column 1 (a line feed)
    cursorDownBy,      // cud: down by a count, in the same column
    cursorRight,       // cuf1
    cursorRightBy,     // cuf: right by a count
    cursorLeft,        // cub1
    cursorLeftBy,      // cub: left by a count
    columnAddress,     // hpa: to a column of the same row
    rowAddress,        // vpa: to a row, in the same column
    count,
};

inline constexpr std::array<const char*, static_cast<std::size_t>(Capability::count)>
    capabilityNames{"cup",   "setaf", "setab", "setrgbf", "setrgbb", "sgr0",  "bold",
                    "rev",   "civis", "cnorm", "rmam",    "smam",    "clear", "ed",
                    "smacs", "rmacs", "csr",   "ind",     "indn",    "ri",    "rin",
                    "smkx",  "rmkx",  "el",    "cr",      "nel",     "cud1",  "cud",
                    "cuf1",  "cuf",   "cub1",  "cub",     "hpa",     "vpa"};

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

// Everything the frame encoder needs to know about the terminal, read once at start.
struct TerminalCapabilities {
    std::array<std::string, static_cast<std::size_t>(Capability::count)> strings;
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
    // unknown, and then the page is never scrolled.
    int height = 0;

    // Empty when the terminal lacks the capability.
    const std::string& operator[](Capability capability) const {
        return strings[static_cast<std::size_t>(capability)];
    }
};

// Reads the capabilities of the terminfo entry that setupterm has loaded.
TerminalCapabilities readCapabilities(bool utf8, ColourSettings settings);

} // namespace terminal

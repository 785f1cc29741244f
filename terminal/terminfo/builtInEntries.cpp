/*
 * Holds two constant terminal descriptions and picks one of them by terminal type. loadEntry asks
 * builtInEntryFor when setupterm fails, and from then on the capability functions of entry.cpp
 * answer from the chosen table, searching its rows by name. A name with no row reads as an empty
 * string, so leaving a row out is how a table says that the terminal lacks something. The values
 * are terminfo strings, whose % parameters must be expanded before they are sent. The tables have
 * static storage, so views of them stay valid.
 */
#include "terminal/terminfo/builtInEntries.h"

#include <array>

namespace terminal::terminfo {
namespace {

// %i adds one to the first two parameters, so cup with row 24 and column 79 gives ESC [25;80H.
// setaf chooses by range: colour 4 gives ESC [34m, 12 gives ESC [94m (12 - 8 after the 9) and 200
// gives ESC [38;5;200m. XM ends in h for 1 and in l otherwise. nel is split into two literals
// because E is a hexadecimal digit, which the \x escape would otherwise take in. Rows may stand in
// any order, but of two with the same name only the first is found.
constexpr std::array xtermStrings{
    StringCapability{"bold", "\x1b[1m"},
    StringCapability{"civis", "\x1b[?25l"},
    StringCapability{"clear", "\x1b[H\x1b[2J"},
    StringCapability{"cnorm", "\x1b[?12l\x1b[?25h"},
    StringCapability{"cr", "\r"},
    StringCapability{"csr", "\x1b[%i%p1%d;%p2%dr"},
    StringCapability{"cub", "\x1b[%p1%dD"},
    StringCapability{"cub1", "\x08"},
    StringCapability{"cud", "\x1b[%p1%dB"},
    StringCapability{"cud1", "\n"},
    StringCapability{"cuf", "\x1b[%p1%dC"},
    StringCapability{"cuf1", "\x1b[C"},
    StringCapability{"cup", "\x1b[%i%p1%d;%p2%dH"},
    StringCapability{"ed", "\x1b[J"},
    StringCapability{"el", "\x1b[K"},
    StringCapability{"home", "\x1b[H"},
    StringCapability{"hpa", "\x1b[%i%p1%dG"},
    StringCapability{"ind", "\n"},
    StringCapability{"indn", "\x1b[%p1%dS"},
    StringCapability{"nel", "\x1b"
                            "E"},
    StringCapability{"rev", "\x1b[7m"},
    StringCapability{"ri", "\x1bM"},
    StringCapability{"rin", "\x1b[%p1%dT"},
    StringCapability{"rmacs", "\x1b(B"},
    StringCapability{"rmam", "\x1b[?7l"},
    StringCapability{"rmkx", "\x1b[?1l\x1b>"},
    StringCapability{"setab", "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m"},
    StringCapability{"setaf", "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m"},
    StringCapability{"sgr0", "\x1b(B\x1b[m"},
    StringCapability{"smacs", "\x1b(0"},
    StringCapability{"smam", "\x1b[?7h"},
    StringCapability{"smkx", "\x1b[?1h\x1b="},
    StringCapability{"vpa", "\x1b[%i%p1%dd"},
    StringCapability{"ech", "\x1b[%p1%dX"},
    StringCapability{"acsc", "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"},
    StringCapability{"smcup", "\x1b[?1049h\x1b[22;0;0t"},
    StringCapability{"rmcup", "\x1b[?1049l\x1b[23;0;0t"},
    StringCapability{"BE", "\x1b[?2004h"},
    StringCapability{"BD", "\x1b[?2004l"},
    StringCapability{"XM", "\x1b[?1006;1000%?%p1%{1}%=%th%el%;"},
    StringCapability{"kmous", "\x1b[<"},
    StringCapability{"kcuu1", "\x1bOA"},
    StringCapability{"kcud1", "\x1bOB"},
    StringCapability{"kcuf1", "\x1bOC"},
    StringCapability{"kcub1", "\x1bOD"},
    StringCapability{"khome", "\x1bOH"},
    StringCapability{"kend", "\x1bOF"},
    StringCapability{"kpp", "\x1b[5~"},
    StringCapability{"knp", "\x1b[6~"},
    StringCapability{"kich1", "\x1b[2~"},
    StringCapability{"kdch1", "\x1b[3~"},
    StringCapability{"kent", "\x1bOM"},
    StringCapability{"kcbt", "\x1b[Z"},
    StringCapability{"kri", "\x1b[1;2A"},
    StringCapability{"kind", "\x1b[1;2B"},
    StringCapability{"kRIT", "\x1b[1;2C"},
    StringCapability{"kLFT", "\x1b[1;2D"},
    StringCapability{"kHOM", "\x1b[1;2H"},
    StringCapability{"kEND", "\x1b[1;2F"},
    StringCapability{"kPRV", "\x1b[5;2~"},
    StringCapability{"kNXT", "\x1b[6;2~"},
    StringCapability{"kIC", "\x1b[2;2~"},
    StringCapability{"kDC", "\x1b[3;2~"},
    StringCapability{"kf1", "\x1bOP"},
    StringCapability{"kf2", "\x1bOQ"},
    StringCapability{"kf3", "\x1bOR"},
    StringCapability{"kf4", "\x1bOS"},
    StringCapability{"kf5", "\x1b[15~"},
    StringCapability{"kf6", "\x1b[17~"},
    StringCapability{"kf7", "\x1b[18~"},
    StringCapability{"kf8", "\x1b[19~"},
    StringCapability{"kf9", "\x1b[20~"},
    StringCapability{"kf10", "\x1b[21~"},
    StringCapability{"kf11", "\x1b[23~"},
    StringCapability{"kf12", "\x1b[24~"},
};

// Line drawing works by shifting here: smacs is the byte 0x0e and rmacs 0x0f, which needs enacs
// sent first to put the line-drawing set in G1, while xterm's strings switch G0 itself. sgr0 ends
// in 0x0f, so resetting the attributes leaves line drawing too. There are no rows for rmam and
// smam, BE and BD, XM or ech, so callers get empty strings for them and must do without.
constexpr std::array screenStrings{
    StringCapability{"bold", "\x1b[1m"},
    StringCapability{"civis", "\x1b[?25l"},
    StringCapability{"clear", "\x1b[H\x1b[J"},
    StringCapability{"cnorm", "\x1b[34h\x1b[?25h"},
    StringCapability{"cr", "\r"},
    StringCapability{"csr", "\x1b[%i%p1%d;%p2%dr"},
    StringCapability{"cub", "\x1b[%p1%dD"},
    StringCapability{"cub1", "\x08"},
    StringCapability{"cud", "\x1b[%p1%dB"},
    StringCapability{"cud1", "\n"},
    StringCapability{"cuf", "\x1b[%p1%dC"},
    StringCapability{"cuf1", "\x1b[C"},
    StringCapability{"cup", "\x1b[%i%p1%d;%p2%dH"},
    StringCapability{"ed", "\x1b[J"},
    StringCapability{"el", "\x1b[K"},
    StringCapability{"enacs", "\x1b(B\x1b)0"},
    StringCapability{"home", "\x1b[H"},
    StringCapability{"hpa", "\x1b[%i%p1%dG"},
    StringCapability{"ind", "\n"},
    StringCapability{"indn", "\x1b[%p1%dS"},
    StringCapability{"nel", "\x1b"
                            "E"},
    StringCapability{"rev", "\x1b[7m"},
    StringCapability{"ri", "\x1bM"},
    StringCapability{"rin", "\x1b[%p1%dT"},
    StringCapability{"rmacs", "\x0f"},
    StringCapability{"rmkx", "\x1b[?1l\x1b>"},
    StringCapability{"setab", "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m"},
    StringCapability{"setaf", "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m"},
    StringCapability{"sgr0", "\x1b[m\x0f"},
    StringCapability{"smacs", "\x0e"},
    StringCapability{"smkx", "\x1b[?1h\x1b="},
    StringCapability{"vpa", "\x1b[%i%p1%dd"},
    StringCapability{"acsc", "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"},
    StringCapability{"smcup", "\x1b[?1049h"},
    StringCapability{"rmcup", "\x1b[?1049l"},
    StringCapability{"kmous", "\x1b[M"},
    StringCapability{"kcuu1", "\x1bOA"},
    StringCapability{"kcud1", "\x1bOB"},
    StringCapability{"kcuf1", "\x1bOC"},
    StringCapability{"kcub1", "\x1bOD"},
    StringCapability{"khome", "\x1b[1~"},
    StringCapability{"kend", "\x1b[4~"},
    StringCapability{"kpp", "\x1b[5~"},
    StringCapability{"knp", "\x1b[6~"},
    StringCapability{"kich1", "\x1b[2~"},
    StringCapability{"kdch1", "\x1b[3~"},
    StringCapability{"kcbt", "\x1b[Z"},
    StringCapability{"kf1", "\x1bOP"},
    StringCapability{"kf2", "\x1bOQ"},
    StringCapability{"kf3", "\x1bOR"},
    StringCapability{"kf4", "\x1bOS"},
    StringCapability{"kf5", "\x1b[15~"},
    StringCapability{"kf6", "\x1b[17~"},
    StringCapability{"kf7", "\x1b[18~"},
    StringCapability{"kf8", "\x1b[19~"},
    StringCapability{"kf9", "\x1b[20~"},
    StringCapability{"kf10", "\x1b[21~"},
    StringCapability{"kf11", "\x1b[23~"},
    StringCapability{"kf12", "\x1b[24~"},
};

// One row of the table that builtInEntryFor scans. "st" is matched whole because as a prefix it
// would take in unrelated types that merely start with those letters; "st-" covers its variants.
struct Family {
    std::string_view name;
    // Whether names that begin with name belong to the family too.
    bool prefix;
    // A reference, so that the table can be constexpr although the entries are defined after it:
    // binding needs their address, not their value.
    const BuiltInEntry& entry;
};

// The terminal types whose terminals answer to xterm's control sequences or to screen's.
constexpr std::array families{
    Family{"xterm", true, xterm256Colour}, // xterm-kitty, xterm-ghostty and the like too
    Family{"alacritty", true, xterm256Colour}, Family{"foot", true, xterm256Colour},
    Family{"kitty", true, xterm256Colour},     Family{"wezterm", true, xterm256Colour},
    Family{"ghostty", true, xterm256Colour},   Family{"contour", true, xterm256Colour},
    Family{"konsole", true, xterm256Colour},   Family{"gnome", true, xterm256Colour},
    Family{"vte", true, xterm256Colour},       Family{"st", false, xterm256Colour},
    Family{"st-", true, xterm256Colour},       Family{"rio", true, xterm256Colour},
    Family{"screen", true, screen256Colour},   Family{"tmux", true, screen256Colour},
};

} // namespace

// The extern declarations in the header give these constants external linkage, which a const at
// namespace scope lacks by itself. The strings member is a view of the array above, not a copy.
const BuiltInEntry xterm256Colour{"xterm-256color", xtermStrings, 256, true};
// The false makes flagCapability("bce") answer no: erased cells cannot be counted on to take the
// current background colour.
const BuiltInEntry screen256Colour{"screen-256color", screenStrings, 256, false};

// The first match wins and case counts: "tmux-256color" gets screen's entry, "st-256color" passes
// over "st" and matches "st-", and "linux" gets null, on which loadEntry refuses the terminal. The
// caller does not own the result.
const BuiltInEntry* builtInEntryFor(std::string_view term) {
    for (const Family& family : families) {
        if (family.prefix ? term.starts_with(family.name) : term == family.name) {
            return &family.entry;
        }
    }
    return nullptr;
}

} // namespace terminal::terminfo

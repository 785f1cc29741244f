#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The terminfo entries that the frame fuzzer draws with, and what their strings do to the
// character sets of a terminal that the program found in any state.
namespace fuzzedEntries {

// xterm-direct is left out: the emulator misreads the colon form of direct colours that its
// entry uses.
inline constexpr std::array<const char*, 14> names{
    "xterm-256color",
    "xterm",
    "screen-256color",
    "tmux-256color",
    "rxvt-unicode-256color",
    "linux",
    "vt100",
    // The entries of terminals whose keys the decoder is tested with too.
    "alacritty",
    "foot",
    "xterm-kitty",
    "vte-256color",
    "st-256color",
    "putty-256color",
    "konsole-256color",
};

// Makes the entry the current one for tigetstr and the capability reader.
void use(std::size_t entry);

// Which set each of G0 and G1 holds, the line-drawing one or another, and whether Shift Out
// has made G1 the one that text is drawn from.
struct CharacterSets {
    bool g0Lines = false;
    bool g1Lines = false;
    bool shiftedOut = false;
    friend bool operator==(const CharacterSets&, const CharacterSets&) = default;
};

CharacterSets afterBytes(CharacterSets sets, std::string_view bytes);

// Whether the current entry's own strings (smacs, rmacs, enacs and sgr0) can bring a
// terminal left with these sets to draw text plainly after rmacs and, where the program
// draws lines, in lines after smacs, and keep it so. A terminal that no string of the entry
// can bring back is not one that the program can be asked to draw on.
bool entryCanRecover(CharacterSets found, bool drawsLines);

} // namespace fuzzedEntries

#pragma once

#include "terminal/output/capabilities.h"

#include <array>
#include <cstdint>

namespace terminal {

// The character set that a glyph must be drawn in.
enum class CharacterSet : std::uint8_t {
    either,    // a space, the same in both
    normal,    // what rmacs selects
    alternate, // the line-drawing set that smacs selects
};

// How a code page 437 code is drawn: its bytes and the set they need.
struct Glyph {
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;
    CharacterSet set = CharacterSet::either;
    // Whether it shows as a space does, as code 0 and a space do.
    bool blank = false;
};

// Every code's glyph on this terminal, worked out once: UTF-8 in a UTF-8 locale, else the
// alternate set's line drawing or the nearest ASCII character.
class Glyphs {
  public:
    explicit Glyphs(const TerminalCapabilities& capabilities);

    const Glyph& operator[](std::uint8_t code) const { return glyphs[code]; }
    // Codes of one shape are drawn alike: a code 0 and a space, the double and the single
    // line of the same shape where only the line-drawing set can draw them.
    std::uint16_t shape(std::uint8_t code) const { return shapes[code]; }
    // Whether any glyph needs the alternate set.
    bool anyAlternate() const { return usesAlternateSet; }
    // The set that the glyphs that are not blanks need where none needs the alternate one.
    CharacterSet textSet() const { return textGlyphSet; }
    // Whether each code of printable ASCII draws as itself, in a byte, and code 0 as a space,
    // none of them in the alternate set.
    bool asciiAsItself() const { return asciiItself; }

  private:
    std::array<Glyph, 256> glyphs{};
    std::array<std::uint16_t, 256> shapes{};
    bool usesAlternateSet = false;
    CharacterSet textGlyphSet = CharacterSet::either;
    bool asciiItself = true;
};

} // namespace terminal

#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Stand-ins for code page 437 glyphs on a terminal that cannot show Unicode.
namespace asciiGlyphs {

namespace detail {

// The nearest ASCII character of codes 0 to 31, in order. Code 0 is an empty cell.
inline constexpr std::string_view lowForms = " oo*****#o#mfdd*><|!PS_|^v><L-^v";
// The nearest ASCII character of codes 127 to 255, in order, sixteen a group from 128.
inline constexpr std::string_view highForms = "^"
                                              "CueaaaaceeeiiiAA"  // 0x80
                                              "EaAooouuyOUcLYPf"  // 0x90
                                              "aiounNao?--%%!<>"  // 0xa0
                                              ".:#|++++++|+++++"  // 0xb0
                                              "++++-++++++++-++"  // 0xc0
                                              "+++++++++++#_||-"  // 0xd0
                                              "aBGpSsutFOOd8fen"  // 0xe0
                                              "=+><()/~o..vn2# "; // 0xf0
static_assert(lowForms.size() == 32 && highForms.size() == 129);

} // namespace detail

// The nearest printable ASCII character of every code: the character itself from 32 to 126,
// a line for a box-drawing code, the bare letter for an accented one, ^ v > < for the arrows.
inline constexpr std::array<char, 256> cp437ToAscii = [] {
    std::array<char, 256> table{};
    for (std::size_t code = 0; code < 32; ++code) {
        table[code] = detail::lowForms[code];
    }
    for (std::size_t code = 32; code < 127; ++code) {
        table[code] = static_cast<char>(code);
    }
    for (std::size_t code = 127; code < 256; ++code) {
        table[code] = detail::highForms[code - 127];
    }
    return table;
}();

// A code that the VT100's alternate character set can draw, and the character that selects
// the glyph there. The double and mixed lines have no form of their own in that set, so they
// take the single line of the same shape.
struct AcsForm {
    std::uint8_t code;
    char acs;
};

inline constexpr std::array acsForms{
    AcsForm{0x04, '`'}, // diamond
    AcsForm{0x9c, '}'}, // pound sign
    AcsForm{0xb0, 'a'}, // light shade: the set's checker board
    AcsForm{0xb1, 'a'}, // medium shade
    AcsForm{0xb2, 'a'}, // dark shade
    AcsForm{0xb3, 'x'}, // vertical
    AcsForm{0xb4, 'u'}, // tee pointing left
    AcsForm{0xb5, 'u'}, AcsForm{0xb6, 'u'}, AcsForm{0xb7, 'k'}, // upper right corner
    AcsForm{0xb8, 'k'}, AcsForm{0xb9, 'u'}, AcsForm{0xba, 'x'},
    AcsForm{0xbb, 'k'}, AcsForm{0xbc, 'j'}, // lower right corner
    AcsForm{0xbd, 'j'}, AcsForm{0xbe, 'j'}, AcsForm{0xbf, 'k'},
    AcsForm{0xc0, 'm'}, // lower left corner
    AcsForm{0xc1, 'v'}, // tee pointing up
    AcsForm{0xc2, 'w'}, // tee pointing down
    AcsForm{0xc3, 't'}, // tee pointing right
    AcsForm{0xc4, 'q'}, // horizontal
    AcsForm{0xc5, 'n'}, // cross
    AcsForm{0xc6, 't'}, AcsForm{0xc7, 't'}, AcsForm{0xc8, 'm'},
    AcsForm{0xc9, 'l'}, // upper left corner
    AcsForm{0xca, 'v'}, AcsForm{0xcb, 'w'}, AcsForm{0xcc, 't'},
    AcsForm{0xcd, 'q'}, AcsForm{0xce, 'n'}, AcsForm{0xcf, 'v'},
    AcsForm{0xd0, 'v'}, AcsForm{0xd1, 'w'}, AcsForm{0xd2, 'w'},
    AcsForm{0xd3, 'm'}, AcsForm{0xd4, 'm'}, AcsForm{0xd5, 'l'},
    AcsForm{0xd6, 'l'}, AcsForm{0xd7, 'n'}, AcsForm{0xd8, 'n'},
    AcsForm{0xd9, 'j'}, AcsForm{0xda, 'l'}, AcsForm{0xdb, '0'}, // full block
    AcsForm{0xe3, '{'},                                         // pi
    AcsForm{0xf1, 'g'},                                         // plus or minus
    AcsForm{0xf2, 'z'},                                         // greater than or equal
    AcsForm{0xf3, 'y'},                                         // less than or equal
    AcsForm{0xf8, 'f'},                                         // degree
    AcsForm{0xf9, '~'},                                         // bullet
    AcsForm{0xfa, '~'},
};

} // namespace asciiGlyphs

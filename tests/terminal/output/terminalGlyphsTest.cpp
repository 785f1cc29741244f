#include "terminal/output/asciiGlyphs.h"

#include <gtest/gtest.h>

using asciiGlyphs::cp437ToAscii;

namespace {

char acsFormOf(std::uint8_t code) {
    for (const asciiGlyphs::AcsForm& form : asciiGlyphs::acsForms) {
        if (form.code == code) {
            return form.acs;
        }
    }
    return 0;
}

} // namespace

TEST(TerminalGlyphs, EveryCodeHasAPrintableAsciiFormAndAsciiStaysItself) {
    for (int code = 0; code < 256; ++code) {
        const char ascii = cp437ToAscii[static_cast<std::size_t>(code)];
        EXPECT_GE(ascii, ' ') << code;
        EXPECT_LE(ascii, '~') << code;
        if (code >= 32 && code <= 126) {
            EXPECT_EQ(ascii, static_cast<char>(code));
        }
    }
}

TEST(TerminalGlyphs, AsciiFormsAreTheNearestCharacter) {
    struct Case {
        std::uint8_t code;
        char ascii;
    };
    const Case cases[] = {
        {0x00, ' '}, {0x18, '^'}, {0x19, 'v'}, {0x1a, '>'}, {0x1b, '<'}, // empty, arrows
        {0x10, '>'}, {0x11, '<'}, {0x1e, '^'}, {0x1f, 'v'},              // triangles
        {0x80, 'C'}, {0x82, 'e'}, {0x8e, 'A'}, {0x99, 'O'}, {0xa4, 'n'}, // accented letters
        {0xb3, '|'}, {0xba, '|'}, {0xc4, '-'}, {0xcd, '-'},              // lines
        {0xc9, '+'}, {0xda, '+'}, {0xce, '+'}, {0xbc, '+'},              // corners, cross
        {0xdb, '#'}, {0xf8, 'o'}, {0xff, ' '},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp437ToAscii[c.code], c.ascii) << int{c.code};
    }
}

TEST(TerminalGlyphs, DoubleLinesTakeTheAlternateFormOfTheSingleLineOfTheSameShape) {
    struct Pair {
        std::uint8_t doubleLine;
        std::uint8_t singleLine;
    };
    const Pair pairs[] = {
        {0xc9, 0xda}, {0xbb, 0xbf}, {0xc8, 0xc0}, {0xbc, 0xd9}, // corners
        {0xcd, 0xc4}, {0xba, 0xb3}, {0xce, 0xc5},               // lines, cross
        {0xcc, 0xc3}, {0xb9, 0xb4}, {0xcb, 0xc2}, {0xca, 0xc1}, // tees
        {0xd5, 0xda}, {0xd6, 0xda}, {0xb8, 0xbf}, {0xbe, 0xd9}, // mixed corners
    };
    for (const Pair& pair : pairs) {
        EXPECT_NE(acsFormOf(pair.singleLine), 0) << int{pair.singleLine};
        EXPECT_EQ(acsFormOf(pair.doubleLine), acsFormOf(pair.singleLine)) << int{pair.doubleLine};
    }
}

TEST(TerminalGlyphs, EveryBoxDrawingCodeHasOneAlternateForm) {
    for (int code = 0xb3; code <= 0xda; ++code) {
        EXPECT_NE(acsFormOf(static_cast<std::uint8_t>(code)), 0) << code;
    }
    for (std::size_t a = 0; a < asciiGlyphs::acsForms.size(); ++a) {
        for (std::size_t b = a + 1; b < asciiGlyphs::acsForms.size(); ++b) {
            EXPECT_NE(asciiGlyphs::acsForms[a].code, asciiGlyphs::acsForms[b].code);
        }
    }
}

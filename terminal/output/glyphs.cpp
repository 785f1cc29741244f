#include "terminal/output/glyphs.h"

#include "codepage/cp437.h"
#include "codepage/utf8.h"
#include "terminal/output/asciiGlyphs.h"

#include <algorithm>
#include <string>

namespace terminal {

Glyphs::Glyphs(const TerminalCapabilities& capabilities) {
    // Text needs the normal set wherever the terminal has a way back to it.
    const CharacterSet textSet = capabilities[Capability::exitAlternateSet].empty()
                                     ? CharacterSet::either
                                     : CharacterSet::normal;
    textGlyphSet = textSet;
    for (std::size_t code = 0; code < glyphs.size(); ++code) {
        Glyph& glyph = glyphs[code];
        const char alternate = capabilities.alternateGlyphs[code];
        std::string bytes;
        // UTF-8 is tried first, so alternateGlyphs counts for nothing there and usesAlternateSet
        // stays false.
        if (capabilities.utf8) {
            codepage::appendUtf8(bytes, code == 0 ? U' ' : codepage::cp437ToUnicode[code]);
            glyph.set = textSet;
            shapes[code] = code == 0 ? std::uint16_t{32} : static_cast<std::uint16_t>(code);
        } else if (alternate != 0) {
            bytes = alternate;
            glyph.set = CharacterSet::alternate;
            usesAlternateSet = true;
            // The 256 keeps line-drawing shapes apart from ASCII ones: an alternate 'q' (113) gets
            // 369, while a plain q keeps 113.
            shapes[code] = static_cast<std::uint16_t>(256 + static_cast<unsigned char>(alternate));
        } else {
            bytes = asciiGlyphs::cp437ToAscii[code];
            glyph.set = textSet;
            shapes[code] = static_cast<unsigned char>(bytes[0]);
        }
        // A space is a space in either set.
        if (bytes == " ") {
            glyph.set = CharacterSet::either;
        }
        // Four bytes are enough, as code page 437 characters take at most three in UTF-8.
        std::copy(bytes.begin(), bytes.end(), glyph.bytes.begin());
        glyph.size = static_cast<std::uint8_t>(bytes.size());
        glyph.blank = shapes[code] == 32;
        if (code == 0 || (code >= 32 && code <= 126)) {
            const char itself = code == 0 ? ' ' : static_cast<char>(code);
            asciiItself = asciiItself && glyph.size == 1 && glyph.bytes[0] == itself &&
                          glyph.set != CharacterSet::alternate;
        }
    }
}

} // namespace terminal

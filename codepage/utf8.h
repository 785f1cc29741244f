/*
 * Encodes one code point as one to four bytes, the lead byte's high bits telling how many follow.
 */
#pragma once

#include <string>

namespace codepage {

// Appends the UTF-8 form of a Unicode character.
inline void appendUtf8(std::string& out, char32_t character) {
    const auto byte = [&out](char32_t value) { out += static_cast<char>(value); };
    if (character < 0x80) {
        byte(character);
    } else if (character < 0x800) {
        // Six bits go into each continuation byte: U+00E9 gives 0xC3 (0xC0 | 3), then 0xA9 (0x80 |
        // 0x29).
        byte(0xC0 | (character >> 6));
        byte(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        byte(0xE0 | (character >> 12));
        byte(0x80 | ((character >> 6) & 0x3F));
        byte(0x80 | (character & 0x3F));
    } else {
        byte(0xF0 | (character >> 18));
        byte(0x80 | ((character >> 12) & 0x3F));
        byte(0x80 | ((character >> 6) & 0x3F));
        byte(0x80 | (character & 0x3F));
    }
}

} // namespace codepage

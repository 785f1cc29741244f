#pragma once

#include "codepage/cp437.h"
#include "console/screen.h"

#include <cstdint>
#include <string>
#include <string_view>

// Text of the PC screen as the page takes it: the characters of its cells in 16 bits, and
// texts for a screen reader in UTF-8.
namespace readText {

static_assert(
    [] {
        for (const char32_t character : codepage::cp437ToUnicode) {
            if (character > 0xffff) {
                return false;
            }
        }
        return true;
    }(),
    "every glyph of the code page fits a 16-bit character");

// The character that a cell with the code shows. Code 0 has no glyph: the cell shows empty,
// as a space does.
inline char16_t characterOf(std::uint8_t code) {
    return code == 0 ? u' ' : static_cast<char16_t>(codepage::cp437ToUnicode[code]);
}

// A code page 437 text in UTF-8, where a line feed ends a line rather than shows its glyph.
std::string utf8Of(std::string_view text);

// The screen's first count rows in UTF-8 as they stand, one a line: empty cells as spaces,
// and without the spaces at their ends.
std::string topRowsOf(const console::Screen& screen, int count);

} // namespace readText

/*
 * Copies a libvterm screen into plain values that can be compared with ==, and turns a row of such
 * a copy back into text. Colours and attributes are packed into integers, so that equality does
 * not depend on the library's unions and bit-fields. Cells are stored row by row, and both the
 * copying and the reading rely on that order.
 */
#include "bench/screenSnapshot.h"

namespace bench {
namespace {

// The top byte tells the two kinds apart, 1 for RGB and 2 for indexed, so a palette index never
// equals an RGB value with the same low bits. The union is read according to its type.
std::uint32_t colourKey(const VTermColor& colour) {
    if (VTERM_COLOR_IS_RGB(&colour)) {
        return 1u << 24 | static_cast<std::uint32_t>(colour.rgb.red) << 16 |
               static_cast<std::uint32_t>(colour.rgb.green) << 8 | colour.rgb.blue;
    }
    return 2u << 24 | static_cast<std::uint32_t>(colour.type) << 8 | colour.indexed.idx;
}

std::uint32_t attributeKey(const VTermScreenCellAttrs& a) {
    // The shifts leave room for fields wider than one bit: underline takes bits 1 and 2, so italic
    // starts at 3, and font takes bits 7 to 10.
    return a.bold | a.underline << 1 | a.italic << 3 | a.blink << 4 | a.reverse << 5 |
           a.strike << 6 | a.font << 7 | a.dwl << 11 | a.dhl << 12;
}

// The lead byte carries the highest bits and each further byte six more: 0x20ac becomes e2 82 ac.
void appendUtf8(std::string& text, std::uint32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xc0 | c >> 6);
        text += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xe0 | c >> 12);
        text += static_cast<char>(0x80 | (c >> 6 & 0x3f));
        text += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        text += static_cast<char>(0xf0 | c >> 18);
        text += static_cast<char>(0x80 | (c >> 12 & 0x3f));
        text += static_cast<char>(0x80 | (c >> 6 & 0x3f));
        text += static_cast<char>(0x80 | (c & 0x3f));
    }
}

} // namespace

ScreenSnapshot takeSnapshot(VTerm* terminal, bool cursorVisible) {
    VTermScreen* screen = vterm_obtain_screen(terminal);
    ScreenSnapshot snapshot;
    snapshot.cells.reserve(screenRows * screenColumns);
    for (int row = 0; row < screenRows; ++row) {
        for (int column = 0; column < screenColumns; ++column) {
            VTermScreenCell cell{};
            vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
            SnapshotCell& copy = snapshot.cells.emplace_back();
            // The characters end at the first 0; what follows it is not defined.
            for (std::size_t i = 0; i < copy.chars.size() && cell.chars[i] != 0; ++i) {
                // The rest of the array keeps its zeros, so equal cells compare equal whatever the
                // library left behind.
                copy.chars[i] = cell.chars[i];
            }
            copy.width = cell.width;
            copy.attributes = attributeKey(cell.attrs);
            copy.foreground = colourKey(cell.fg);
            copy.background = colourKey(cell.bg);
        }
    }
    snapshot.cursorVisible = cursorVisible;
    // With a hidden cursor the position stays at 0, 0, so two such snapshots do not differ by it.
    if (cursorVisible) {
        VTermPos cursor;
        vterm_state_get_cursorpos(vterm_obtain_state(terminal), &cursor);
        snapshot.cursorRow = cursor.row;
        snapshot.cursorColumn = cursor.col;
    }
    return snapshot;
}

std::string snapshotRowText(const ScreenSnapshot& snapshot, int row) {
    std::string text;
    for (int column = 0; column < screenColumns; ++column) {
        // The row must lie in 0 to screenRows - 1, as the index is not checked; row 2, column 5 is
        // cell 165.
        const SnapshotCell& cell = snapshot.cells[row * screenColumns + column];
        for (const std::uint32_t c : cell.chars) {
            if (c == 0) {
                break;
            }
            appendUtf8(text, c);
        }
        // An empty cell still yields a space, so that text after a gap keeps its distance.
        if (cell.chars[0] == 0) {
            text += ' ';
        }
    }
    return text;
}

} // namespace bench

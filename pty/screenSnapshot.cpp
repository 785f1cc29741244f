/*
 * Turns the cells of an emulated screen into text and PC colour digits, and finds cells by row and
 * column. For a row of colours, digitsOf picks one colour from each cell, pcColour numbers it and
 * hexDigit writes it, so the place in the string is the place in the row. Nothing here keeps
 * state.
 */
#include "pty/screenSnapshot.h"

#include "console/pcColours.h"

#include <cstddef>

namespace pty {
namespace {

char hexDigit(int colour) {
    return colour < 0 ? '?' : "0123456789abcdef"[colour & 15];
}

template <typename ColourOf>
std::string digitsOf(std::span<const SnapshotCell> cells, ColourOf of) {
    std::string digits;
    for (const SnapshotCell& cell : cells) {
        digits += hexDigit(pcColour(of(cell)));
    }
    return digits;
}

} // namespace

int pcColour(const CellColour& colour) {
    switch (colour.kind) {
    case CellColour::Kind::terminalDefault:
        return -1;
    // Only the low three bits go through the table; the bright bit, 8, is carried over. Index 9 is
    // looked up as 1 and gets its 8 added back.
    case CellColour::Kind::indexed:
        // The PC's numbering of the eight colours and the terminal's are each other's inverse.
        return colour.index < 16 ? pcColours::ansiOfPc[colour.index & 7] + (colour.index & 8) : -1;
    case CellColour::Kind::rgb:
        // Only an exact match counts: a component that is off by one gives -1.
        for (std::size_t pc = 0; pc < pcColours::palette.size(); ++pc) {
            if (pcColours::palette[pc] == pcColours::Rgb{colour.red, colour.green, colour.blue}) {
                return static_cast<int>(pc);
            }
        }
        return -1;
    }
    return -1;
}

// Meant for 0 to 15. The masks would turn the -1 of pcColour into PC colour 15, not into the
// default colour.
CellColour cellColourOfPc(int pcColour) {
    const int index = pcColours::ansiOfPc[static_cast<std::size_t>(pcColour & 7)] + (pcColour & 8);
    return {CellColour::Kind::indexed, static_cast<std::uint8_t>(index)};
}

SnapshotCell& ScreenSnapshot::at(int row, int column) {
    // With 80 columns, row 2, column 3 is index 82. Only that index is checked, so column must
    // itself lie within the row: 81 in row 1 names the first cell of row 2.
    return cells.at(static_cast<std::size_t>((row - 1) * columns + column - 1));
}

const SnapshotCell& ScreenSnapshot::at(int row, int column) const {
    return cells.at(static_cast<std::size_t>((row - 1) * columns + column - 1));
}

std::span<const SnapshotCell> ScreenSnapshot::row(int row) const {
    // A view into cells, valid until they are resized or destroyed; row must be from 1 to rows, as
    // subspan does not check it.
    return std::span(cells).subspan(static_cast<std::size_t>((row - 1) * columns),
                                    static_cast<std::size_t>(columns));
}

ScreenSnapshot blankScreen(int rows, int columns) {
    ScreenSnapshot screen;
    screen.rows = rows;
    screen.columns = columns;
    screen.cells.resize(static_cast<std::size_t>(rows * columns));
    // The cursor's row and column stay 0, as they must for a hidden cursor if snapshots are to
    // compare equal.
    screen.cursorVisible = false;
    return screen;
}

std::string cellText(const SnapshotCell& cell) {
    return cell.glyph.empty() ? " " : cell.glyph;
}

std::string textOf(std::span<const SnapshotCell> cells) {
    std::string text;
    for (const SnapshotCell& cell : cells) {
        text += cellText(cell);
    }
    return text;
}

std::string foregroundsOf(std::span<const SnapshotCell> cells) {
    return digitsOf(cells, [](const SnapshotCell& cell) { return cell.foreground; });
}

std::string backgroundsOf(std::span<const SnapshotCell> cells) {
    return digitsOf(cells, [](const SnapshotCell& cell) { return cell.background; });
}

} // namespace pty

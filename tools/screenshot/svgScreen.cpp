/*
 * Draws a screen as SVG text, with a run of equally coloured cells as the unit. screenToSvg first
 * replaces the terminal's default colours through inPictureColours, so the later steps meet only
 * definite PC colours. It then writes the backgrounds of all rows as rectangles and after them the
 * foregrounds as text elements. The layout of tags and attributes is also what readSvg searches
 * for, so the two must change together.
 */
#include "svgScreen.h"

#include "console/pcColours.h"

#include <array>
#include <cstdio>

namespace screenshot {
namespace {

using pty::ScreenSnapshot;
using pty::SnapshotCell;

struct Entity {
    char character;
    std::string_view replacement;
};

constexpr std::array<Entity, 5> entities{{
    {'&', "&amp;"},
    {'<', "&lt;"},
    {'>', "&gt;"},
    {'"', "&quot;"},
    {'\'', "&apos;"},
}};

std::string number(int value) {
    return std::to_string(value);
}

// The colours of a screen in picture colours, 0 to 15.
int foregroundOf(const SnapshotCell& cell) {
    return pty::pcColour(cell.foreground);
}

int backgroundOf(const SnapshotCell& cell) {
    return pty::pcColour(cell.background);
}

// A negative result from pcColour is taken as the terminal's default. With terminalDefault 7 such
// a colour becomes PC colour 7, while one that gives 12 is rebuilt from 12.
pty::CellColour pictureColour(const pty::CellColour& colour, int terminalDefault) {
    const int pc = pty::pcColour(colour);
    return pty::cellColourOfPc(pc < 0 ? terminalDefault : pc);
}

// The last column from first on whose cells share the colour that colourOf gives.
template <typename ColourOf>
int runEnd(const ScreenSnapshot& screen, int row, int first, ColourOf colourOf) {
    int last = first;
    // The bound is tested first, so the cell at last + 1 is read only while that column exists.
    // For backgrounds 111444411111 and first 4 the result is 7.
    while (last < screen.columns &&
           colourOf(screen.at(row, last + 1)) == colourOf(screen.at(row, first))) {
        ++last;
    }
    return last;
}

// The runs cover the row without gaps or overlaps. Columns 4 to 7 give x 27 and width 36.
void appendBackgrounds(std::string& svg, const ScreenSnapshot& screen, int row) {
    for (int first = 1; first <= screen.columns;) {
        const int last = runEnd(screen, row, first, backgroundOf);
        svg += "<rect x=\"" + number((first - 1) * cellWidth) + "\" y=\"" +
               number((row - 1) * cellHeight) + "\" width=\"" +
               number((last - first + 1) * cellWidth) + "\" height=\"" + number(cellHeight) +
               "\" fill=\"" + paletteColour(backgroundOf(screen.at(row, first))) + "\"/>\n";
        // runEnd never returns less than first, so each round moves on by at least one column.
        first = last + 1;
    }
}

// One text element for the cells first to last, without the blank cells at either end. Each
// character is placed at its own cell, so the picture keeps the grid whatever the font's
// advance is.
void appendText(std::string& svg, const ScreenSnapshot& screen, int row, int first, int last) {
    // In "  ab  " the two loops narrow columns 1 to 6 down to 3 to 4. In a blank run the first
    // loop carries first past last, and no element is written.
    while (first <= last && pty::cellText(screen.at(row, first)) == " ") {
        ++first;
    }
    while (last >= first && pty::cellText(screen.at(row, last)) == " ") {
        --last;
    }
    if (first > last) {
        return;
    }
    std::string positions;
    std::string glyphs;
    // Blanks between glyphs are kept with positions of their own, because the reader expects
    // exactly one position for each character. Columns 3 and 4 give "18 27".
    for (int column = first; column <= last; ++column) {
        if (column > first) {
            positions += ' ';
        }
        positions += number((column - 1) * cellWidth);
        glyphs += pty::cellText(screen.at(row, column));
    }
    // The cells of a run share one foreground, so the first cell's colour serves for the whole
    // element.
    svg += "<text x=\"" + positions + "\" y=\"" + number((row - 1) * cellHeight + baseline) +
           "\" fill=\"" + paletteColour(foregroundOf(screen.at(row, first))) +
           "\" xml:space=\"preserve\">" + escapeXml(glyphs) + "</text>\n";
}

void appendForegrounds(std::string& svg, const ScreenSnapshot& screen, int row) {
    for (int first = 1; first <= screen.columns;) {
        const int last = runEnd(screen, row, first, foregroundOf);
        appendText(svg, screen, row, first, last);
        first = last + 1;
    }
}

} // namespace

std::string paletteColour(int colour) {
    // The mask keeps the index within 0 to 15, so 16 wraps round to 0.
    const pcColours::Rgb& rgb = pcColours::palette.at(static_cast<std::size_t>(colour & 15));
    // Room for '#', six hex digits and the terminating zero, which suffices while each component
    // is at most 255.
    std::array<char, 8> hex{};
    std::snprintf(hex.data(), hex.size(), "#%02X%02X%02X", rgb.red, rgb.green, rgb.blue);
    return hex.data();
}

std::string escapeXml(std::string_view text) {
    std::string escaped;
    for (const char character : text) {
        // The view points at the loop's own variable, so it must be appended before the round
        // ends. Only source characters are looked up, so the ampersand of an inserted entity is
        // not escaped again.
        std::string_view replacement(&character, 1);
        for (const Entity& entity : entities) {
            if (entity.character == character) {
                replacement = entity.replacement;
            }
        }
        escaped += replacement;
    }
    return escaped;
}

ScreenSnapshot inPictureColours(const ScreenSnapshot& screen) {
    ScreenSnapshot pictured = screen;
    for (SnapshotCell& cell : pictured.cells) {
        cell.foreground = pictureColour(cell.foreground, defaultForeground);
        cell.background = pictureColour(cell.background, defaultBackground);
    }
    return pictured;
}

std::string screenToSvg(const ScreenSnapshot& shown) {
    const ScreenSnapshot screen = inPictureColours(shown);
    const std::string width = number(screen.columns * cellWidth);
    const std::string height = number(screen.rows * cellHeight);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
                      "\" font-family=\"'DejaVu Sans Mono', 'Liberation Mono', Menlo, Consolas, "
                      "monospace\" font-size=\"15\">\n";
    // SVG paints later elements over earlier ones. With the rows drawn in a single loop, a glyph
    // reaching below its cell would be covered by the next row's rectangles.
    for (int row = 1; row <= screen.rows; ++row) {
        appendBackgrounds(svg, screen, row);
    }
    for (int row = 1; row <= screen.rows; ++row) {
        appendForegrounds(svg, screen, row);
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace screenshot

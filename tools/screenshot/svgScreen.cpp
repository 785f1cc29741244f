#include "svgScreen.h"

#include "console/pcColours.h"

#include <array>
#include <cstdio>

namespace screenshot {
namespace {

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

// The last column from first on whose cells share the colour that colourOf gives.
template <typename ColourOf>
int runEnd(const ScreenCells& screen, int row, int first, ColourOf colourOf) {
    int last = first;
    while (last < screen.columns &&
           colourOf(screen.at(row, last + 1)) == colourOf(screen.at(row, first))) {
        ++last;
    }
    return last;
}

void appendBackgrounds(std::string& svg, const ScreenCells& screen, int row) {
    const auto backgroundOf = [](const Cell& cell) { return cell.background; };
    for (int first = 1; first <= screen.columns;) {
        const int last = runEnd(screen, row, first, backgroundOf);
        svg += "<rect x=\"" + number((first - 1) * cellWidth) + "\" y=\"" +
               number((row - 1) * cellHeight) + "\" width=\"" +
               number((last - first + 1) * cellWidth) + "\" height=\"" + number(cellHeight) +
               "\" fill=\"" + paletteColour(screen.at(row, first).background) + "\"/>\n";
        first = last + 1;
    }
}

// One text element for the cells first to last, without the blank cells at either end. Each
// character is placed at its own cell, so the picture keeps the grid whatever the font's
// advance is.
void appendText(std::string& svg, const ScreenCells& screen, int row, int first, int last) {
    while (first <= last && screen.at(row, first).glyph == " ") {
        ++first;
    }
    while (last >= first && screen.at(row, last).glyph == " ") {
        --last;
    }
    if (first > last) {
        return;
    }
    std::string positions;
    std::string glyphs;
    for (int column = first; column <= last; ++column) {
        positions += (column == first ? "" : " ") + number((column - 1) * cellWidth);
        glyphs += screen.at(row, column).glyph;
    }
    svg += "<text x=\"" + positions + "\" y=\"" + number((row - 1) * cellHeight + baseline) +
           "\" fill=\"" + paletteColour(screen.at(row, first).foreground) +
           "\" xml:space=\"preserve\">" + escapeXml(glyphs) + "</text>\n";
}

void appendForegrounds(std::string& svg, const ScreenCells& screen, int row) {
    const auto foregroundOf = [](const Cell& cell) { return cell.foreground; };
    for (int first = 1; first <= screen.columns;) {
        const int last = runEnd(screen, row, first, foregroundOf);
        appendText(svg, screen, row, first, last);
        first = last + 1;
    }
}

} // namespace

std::string paletteColour(int colour) {
    const pcColours::Rgb& rgb = pcColours::palette.at(static_cast<std::size_t>(colour & 15));
    std::array<char, 8> hex{};
    std::snprintf(hex.data(), hex.size(), "#%02X%02X%02X", rgb.red, rgb.green, rgb.blue);
    return hex.data();
}

std::string escapeXml(std::string_view text) {
    std::string escaped;
    for (const char character : text) {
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

std::string screenToSvg(const ScreenCells& screen) {
    const std::string width = number(screen.columns * cellWidth);
    const std::string height = number(screen.rows * cellHeight);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
                      "\" font-family=\"'DejaVu Sans Mono', 'Liberation Mono', Menlo, Consolas, "
                      "monospace\" font-size=\"15\">\n";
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

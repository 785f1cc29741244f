#include "svgReader.h"

#include "svgScreen.h"

#include <array>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace screenshot {
namespace {

int colourOf(const std::string& fill) {
    for (int colour = 0; colour < 16; ++colour) {
        if (paletteColour(colour) == fill) {
            return colour;
        }
    }
    throw std::runtime_error("not a PC colour: " + fill);
}

std::string unescapeXml(std::string text) {
    constexpr std::array<std::pair<std::string_view, char>, 5> entities{{
        {"&lt;", '<'},
        {"&gt;", '>'},
        {"&quot;", '"'},
        {"&apos;", '\''},
        {"&amp;", '&'},
    }};
    std::string plain;
    for (std::size_t at = 0; at < text.size();) {
        bool replaced = false;
        for (const auto& [entity, character] : entities) {
            if (text.compare(at, entity.size(), entity) == 0) {
                plain += character;
                at += entity.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            plain += text[at++];
        }
    }
    return plain;
}

std::vector<std::string> utf8Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (const char byte : text) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80 || characters.empty()) {
            characters.emplace_back();
        }
        characters.back() += byte;
    }
    return characters;
}

// A column or row from a pixel position, which must fall on a cell's edge.
int gridIndex(int pixels, int cellSize, int count, const char* what) {
    if (pixels % cellSize != 0 || pixels / cellSize >= count || pixels < 0) {
        throw std::runtime_error(std::string(what) + " off the grid: " + std::to_string(pixels));
    }
    return pixels / cellSize + 1;
}

void checkSize(const std::string& svg, const ScreenCells& screen) {
    const std::string size = "width=\"" + std::to_string(screen.columns * cellWidth) +
                             "\" height=\"" + std::to_string(screen.rows * cellHeight) + "\"";
    if (svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" " + size) == std::string::npos) {
        throw std::runtime_error("the picture is not " + size);
    }
}

char hexDigit(int colour) {
    return colour < 0 ? '?' : "0123456789abcdef"[colour & 15];
}

void readRectangles(const std::string& svg, ScreenCells& screen) {
    const std::regex rect(
        R"re(<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="(#[0-9A-F]{6})"/>)re");
    for (std::sregex_iterator match(svg.begin(), svg.end(), rect), end; match != end; ++match) {
        const int column = gridIndex(std::stoi((*match)[1]), cellWidth, screen.columns, "x");
        const int row = gridIndex(std::stoi((*match)[2]), cellHeight, screen.rows, "y");
        const int width = std::stoi((*match)[3]);
        if (std::stoi((*match)[4]) != cellHeight || width % cellWidth != 0 ||
            column - 1 + width / cellWidth > screen.columns) {
            throw std::runtime_error("rectangle not on whole cells: " + match->str());
        }
        for (int cell = 0; cell < width / cellWidth; ++cell) {
            screen.at(row, column + cell).background = colourOf((*match)[5]);
        }
    }
}

void readTexts(const std::string& svg, ScreenCells& screen) {
    const std::regex text(
        R"re(<text x="([\d ]+)" y="(\d+)" fill="(#[0-9A-F]{6})" xml:space="preserve">([^<]*)</text>)re");
    for (std::sregex_iterator match(svg.begin(), svg.end(), text), end; match != end; ++match) {
        const int row =
            gridIndex(std::stoi((*match)[2]) - baseline, cellHeight, screen.rows, "baseline");
        const std::vector<std::string> characters = utf8Characters(unescapeXml((*match)[4]));
        std::istringstream positions((*match)[1]);
        for (const std::string& character : characters) {
            int x = 0;
            if (!(positions >> x)) {
                throw std::runtime_error("fewer positions than characters: " + match->str());
            }
            Cell& cell = screen.at(row, gridIndex(x, cellWidth, screen.columns, "x"));
            cell.glyph = character;
            cell.foreground = colourOf((*match)[3]);
        }
        int spare = 0;
        if (positions >> spare) {
            throw std::runtime_error("more positions than characters: " + match->str());
        }
    }
}

} // namespace

ScreenCells readSvg(const std::string& svg, int rows, int columns) {
    ScreenCells screen(rows, columns);
    for (Cell& cell : screen.cells) {
        cell.foreground = -1;
        cell.background = -1;
    }
    checkSize(svg, screen);
    readRectangles(svg, screen);
    readTexts(svg, screen);
    return screen;
}

std::string rowText(const ScreenCells& screen, int row) {
    std::string text;
    for (int column = 1; column <= screen.columns; ++column) {
        text += screen.at(row, column).glyph;
    }
    return text;
}

std::string rowForegrounds(const ScreenCells& screen, int row) {
    std::string digits;
    for (int column = 1; column <= screen.columns; ++column) {
        const Cell& cell = screen.at(row, column);
        digits += cell.glyph == " " ? '.' : hexDigit(cell.foreground);
    }
    return digits;
}

std::string rowBackgrounds(const ScreenCells& screen, int row) {
    std::string digits;
    for (int column = 1; column <= screen.columns; ++column) {
        digits += hexDigit(screen.at(row, column).background);
    }
    return digits;
}

} // namespace screenshot

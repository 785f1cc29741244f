/*
 * Turns an SVG picture back into a screen of cells by searching for the literal text that
 * screenToSvg writes, not by parsing XML in general. readSvg starts from a blank screen, checks
 * the picture's size, then lets the rectangles set backgrounds and the texts set glyphs and
 * foregrounds. Both passes cut the picture up with svgElements and svgAttribute and turn pixels
 * into 1-based cells through gridIndex. A position off the grid, an unknown colour or a missing
 * attribute ends the reading with std::runtime_error.
 */
#include "svgReader.h"

#include "svgScreen.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace screenshot {
namespace {

using pty::ScreenSnapshot;

// Inverts paletteColour by trying all sixteen colours. The comparison is exact, so "#AA0000" gives
// 4 while "#aa0000" throws.
int colourOf(const std::string& fill) {
    for (int colour = 0; colour < 16; ++colour) {
        if (paletteColour(colour) == fill) {
            return colour;
        }
    }
    throw std::runtime_error("not a PC colour: " + fill);
}

// Decodes in one pass and never looks again at what it has put out, so "&amp;lt;" becomes "&lt;"
// and not "<". An ampersand that begins none of the five entities is copied as it stands.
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
            // Near the end of the text compare takes just the characters that are left, so a
            // cut-off entity such as "&l" does not match.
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
        // A byte of the form 10xxxxxx continues the character before it. The test for empty gives
        // a stray one at the start a string of its own, so back() has something to refer to.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80 || characters.empty()) {
            characters.emplace_back();
        }
        characters.back() += byte;
    }
    return characters;
}

// A column or row from a pixel position, which must fall on a cell's edge.
int gridIndex(int pixels, int cellSize, int count, const char* what) {
    // With cells 9 wide and 12 columns, pixel 27 gives column 4 and 99 gives column 12, while 108
    // is refused. The sign needs its own test, because -9 passes the other two.
    if (pixels % cellSize != 0 || pixels / cellSize >= count || pixels < 0) {
        throw std::runtime_error(std::string(what) + " off the grid: " + std::to_string(pixels));
    }
    return pixels / cellSize + 1;
}

void checkSize(const std::string& svg, const ScreenSnapshot& screen) {
    const std::string size = "width=\"" + std::to_string(screen.columns * cellWidth) +
                             "\" height=\"" + std::to_string(screen.rows * cellHeight) + "\"";
    // The match relies on width and height following xmlns in the order screenToSvg writes them; 4
    // rows of 12 columns must read width="108" height="72".
    if (svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" " + size) == std::string::npos) {
        throw std::runtime_error("the picture is not " + size);
    }
}

int number(const SvgElement& element, std::string_view name) {
    const std::string value = svgAttribute(element, name);
    // Digits alone are accepted, so a sign, a blank or a decimal point is refused here; stoi by
    // itself would take "9.5" as 9.
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos) {
        throw std::runtime_error("not a number: " + element.tag);
    }
    return std::stoi(value);
}

void readRectangles(const std::string& svg, ScreenSnapshot& screen) {
    for (const SvgElement& rect : svgElements(svg, "rect")) {
        const int column = gridIndex(number(rect, "x"), cellWidth, screen.columns, "x");
        const int row = gridIndex(number(rect, "y"), cellHeight, screen.rows, "y");
        const int width = number(rect, "width");
        // The column counts from 1, hence the - 1: a rectangle 45 wide at column 8 covers 7 + 5 =
        // 12 columns and just fits a screen of 12.
        if (number(rect, "height") != cellHeight || width % cellWidth != 0 ||
            column - 1 + width / cellWidth > screen.columns) {
            throw std::runtime_error("rectangle not on whole cells: " + rect.tag);
        }
        for (int cell = 0; cell < width / cellWidth; ++cell) {
            screen.at(row, column + cell).background =
                pty::cellColourOfPc(colourOf(svgAttribute(rect, "fill")));
        }
    }
}

void readTexts(const std::string& svg, ScreenSnapshot& screen) {
    for (const SvgElement& text : svgElements(svg, "text")) {
        // The blanks inside a text have positions of their own. If a viewer collapsed them, later
        // characters would no longer match their positions.
        if (svgAttribute(text, "xml:space") != "preserve") {
            throw std::runtime_error("spaces would collapse: " + text.tag);
        }
        // The y of a text is its baseline, 14 below the cell's top: y 32 gives 18, which is row 2.
        const int row =
            gridIndex(number(text, "y") - baseline, cellHeight, screen.rows, "baseline");
        const pty::CellColour foreground =
            pty::cellColourOfPc(colourOf(svgAttribute(text, "fill")));
        std::istringstream positions(svgAttribute(text, "x"));
        // Entities are decoded before the split, so that "&lt;" counts as one character and uses
        // up one position.
        for (const std::string& character : utf8Characters(unescapeXml(text.content))) {
            int x = 0;
            if (!(positions >> x)) {
                throw std::runtime_error("fewer positions than characters: " + text.tag);
            }
            pty::SnapshotCell& cell = screen.at(row, gridIndex(x, cellWidth, screen.columns, "x"));
            cell.glyph = character;
            cell.foreground = foreground;
        }
        int spare = 0;
        if (positions >> spare) {
            throw std::runtime_error("more positions than characters: " + text.tag);
        }
    }
}

} // namespace

// The space in the opening keeps a search for "text" from matching a longer element name. The tag
// ends at the first '>', so attribute values must not hold that character unescaped.
std::vector<SvgElement> svgElements(const std::string& svg, std::string_view name) {
    const std::string opening = "<" + std::string(name) + " ";
    const std::string closing = "</" + std::string(name) + ">";
    std::vector<SvgElement> elements;
    for (std::size_t start = svg.find(opening); start != std::string::npos;
         start = svg.find(opening, start + 1)) {
        const std::size_t tagEnd = svg.find('>', start);
        if (tagEnd == std::string::npos) {
            throw std::runtime_error("unclosed tag at " + std::to_string(start));
        }
        SvgElement element{svg.substr(start, tagEnd + 1 - start), {}};
        if (!element.tag.ends_with("/>")) {
            const std::size_t end = svg.find(closing, tagEnd);
            if (end == std::string::npos) {
                throw std::runtime_error("no " + closing + " after " + element.tag);
            }
            element.content = svg.substr(tagEnd + 1, end - tagEnd - 1);
        }
        elements.push_back(element);
    }
    return elements;
}

// The leading space makes the whole name match, so "width" is not found inside a name such as
// "stroke-width". The value comes back as written, entities included.
std::string svgAttribute(const SvgElement& element, std::string_view name) {
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t start = element.tag.find(key);
    // A missing attribute passes npos on to end, so the one test below covers both that and a
    // missing closing quote.
    const std::size_t end =
        start == std::string::npos ? start : element.tag.find('"', start + key.size());
    if (end == std::string::npos) {
        throw std::runtime_error("no " + std::string(name) + " in " + element.tag);
    }
    return element.tag.substr(start + key.size(), end - start - key.size());
}

ScreenSnapshot readSvg(const std::string& svg, int rows, int columns) {
    ScreenSnapshot screen = pty::blankScreen(rows, columns);
    checkSize(svg, screen);
    readRectangles(svg, screen);
    readTexts(svg, screen);
    return screen;
}

std::string visibleForegrounds(std::span<const pty::SnapshotCell> cells) {
    std::string digits = pty::foregroundsOf(cells);
    // Blankness is judged by cellText, as appendText does when it trims a run, so the dots fall
    // where a picture may have no character. The digits must line up one to a cell.
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        if (pty::cellText(cells[cell]) == " ") {
            digits[cell] = '.';
        }
    }
    return digits;
}

} // namespace screenshot

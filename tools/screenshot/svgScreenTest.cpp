// The SVG writer on small screens: the palette, the escaping, and a picture that reads back
// into the cells it was drawn from.
#include "svgScreen.h"
#include "svgReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace screenshot {
namespace {

using pty::ScreenSnapshot;

// The three strings are matched by cell and not by byte: a box-drawing character takes three bytes
// of text but a single digit in each colour string.
struct ScreenRow {
    // One UTF-8 character a cell, and one hex digit a cell for each colour.
    std::string text;
    std::string foregrounds;
    std::string backgrounds;
};

// Reads base 16, so 'f' gives 15; a character that is no hex digit makes stoi throw.
int digitValue(char digit) {
    return std::stoi(std::string(1, digit), nullptr, 16);
}

// Starts a new string at each byte that is not a UTF-8 continuation byte. The text must not begin
// with a continuation byte, since back() would then have no string to refer to.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> split;
    for (const char byte : text) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            split.emplace_back();
        }
        split.back() += byte;
    }
    return split;
}

// Needs at least one row, because the first one sets the width of the screen.
ScreenSnapshot screenOf(const std::vector<ScreenRow>& screenRows) {
    // The width comes from the colour digits because text.size() counts bytes: "  ╔══╗  ok  " has
    // 12 characters in 20 bytes.
    const int columns = static_cast<int>(screenRows.front().foregrounds.size());
    ScreenSnapshot screen = pty::blankScreen(static_cast<int>(screenRows.size()), columns);
    for (int row = 1; row <= screen.rows; ++row) {
        const ScreenRow& screenRow = screenRows[static_cast<std::size_t>(row - 1)];
        const std::vector<std::string> glyphs = characters(screenRow.text);
        for (int column = 1; column <= columns; ++column) {
            const auto index = static_cast<std::size_t>(column - 1);
            pty::SnapshotCell& cell = screen.at(row, column);
            // The checked at() makes a row shorter than the first throw instead of reading past
            // its end.
            cell.glyph = glyphs.at(index);
            cell.foreground = pty::cellColourOfPc(digitValue(screenRow.foregrounds.at(index)));
            cell.background = pty::cellColourOfPc(digitValue(screenRow.backgrounds.at(index)));
        }
    }
    return screen;
}

// The foregrounds of a screenRow as a picture can show them: none for a blank cell.
std::string shownForegrounds(const ScreenRow& screenRow) {
    // For "<a&b> \"x\" 'z" with foregrounds 7f7ff77e7744 the result is 7f7ff.7e7.44, the form that
    // visibleForegrounds gives for the cells read back.
    std::string digits = screenRow.foregrounds;
    const std::vector<std::string> glyphs = characters(screenRow.text);
    for (std::size_t cell = 0; cell < glyphs.size(); ++cell) {
        if (glyphs[cell] == " ") {
            digits[cell] = '.';
        }
    }
    return digits;
}

// The widths of the rectangles whose top is at y.
std::vector<std::string> rectangleWidths(const std::string& svg, const std::string& y) {
    std::vector<std::string> widths;
    for (const SvgElement& rect : svgElements(svg, "rect")) {
        // The comparison is between strings, so y must be spelt as the writer prints it: "0" for
        // the first row, "18" for the second.
        if (svgAttribute(rect, "y") == y) {
            widths.push_back(svgAttribute(rect, "width"));
        }
    }
    return widths;
}

// What the text elements hold, as written.
std::vector<std::string> textContents(const std::string& svg) {
    std::vector<std::string> contents;
    for (const SvgElement& text : svgElements(svg, "text")) {
        contents.push_back(text.content);
    }
    return contents;
}

// The spelling matters as much as the values, since the reader finds a colour by comparing these
// strings. Colour 6 breaks the pattern of its neighbours: its green is 55 and not AA.
TEST(SvgScreen, PaletteIsThePcTextModePalette) {
    const std::vector<std::string> expected{
        "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
        "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF",
    };
    for (int colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(paletteColour(colour), expected[static_cast<std::size_t>(colour)])
            << "colour " << colour;
    }
}

// The case "&amp;" shows that text which already looks escaped is escaped once more, and the box
// characters show that multi-byte UTF-8 passes through unchanged.
TEST(SvgScreen, EscapesTheCharactersThatXmlReserves) {
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"plain text", "plain text"},
        {"a<b>c", "a&lt;b&gt;c"},
        {"R&D", "R&amp;D"},
        {"\"quoted\" 'single'", "&quot;quoted&quot; &apos;single&apos;"},
        {"&amp;", "&amp;amp;"},
        {"\xE2\x95\x94\xE2\x95\x90", "\xE2\x95\x94\xE2\x95\x90"}, // box corner and bar
        {"", ""},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(escapeXml(text), escaped) << text;
    }
}

// The rows exercise different paths: reserved characters amid colour changes, multi-byte glyphs, a
// blank row that yields no text element, and a background that changes at nearly every cell under
// one text with a wide gap.
TEST(SvgScreen, PictureReadsBackAsTheCellsItWasDrawnFrom) {
    const std::vector<ScreenRow> screenRows{
        {"<a&b> \"x\" 'z", "7f7ff77e7744", "111111100000"},
        {"  ╔══╗  ok  ", "777fff777777", "444444411111"},
        {"            ", "777777777777", "444444444444"},
        {"x          y", "777777777777", "012345670123"},
    };
    // The size passed here must equal the four rows of twelve cells above, or checkSize throws
    // before a cell is read.
    const ScreenSnapshot read = readSvg(screenToSvg(screenOf(screenRows)), 4, 12);
    for (int row = 1; row <= 4; ++row) {
        const ScreenRow& screenRow = screenRows[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(pty::textOf(read.row(row)), screenRow.text) << "row " << row;
        EXPECT_EQ(visibleForegrounds(read.row(row)), shownForegrounds(screenRow)) << "row " << row;
        EXPECT_EQ(pty::backgroundsOf(read.row(row)), screenRow.backgrounds) << "row " << row;
    }
}

// The first row has runs of 3, 4 and 5 cells, which at 9 pixels a cell give 27, 36 and 45. The
// second is a single run of 12 cells, hence 108.
TEST(SvgScreen, OneRectanglePerRunOfBackground) {
    const ScreenSnapshot screen = screenOf({
        {"            ", "777777777777", "111444411111"},
        {"            ", "777777777777", "222222222222"},
    });
    const std::string svg = screenToSvg(screen);
    EXPECT_EQ(rectangleWidths(svg, "0"), (std::vector<std::string>{"27", "36", "45"}));
    EXPECT_EQ(rectangleWidths(svg, "18"), (std::vector<std::string>{"108"}));
}

// A blank inside a run stays, as in "ab cd", but a run of blanks alone yields nothing: "a  b" in
// 7ff7 leaves just "a" and "b". The contents are compared still escaped.
TEST(SvgScreen, OneTextPerRunOfForegroundWithoutTheBlanksAtItsEnds) {
    const struct {
        ScreenRow row;
        std::vector<std::string> texts;
    } cases[] = {
        {{"ab cd", "77777", "11111"}, {"ab cd"}}, {{"  ab  ", "777777", "111111"}, {"ab"}},
        {{"abcd", "77ff", "1111"}, {"ab", "cd"}}, {{"a  b", "7ff7", "1111"}, {"a", "b"}},
        {{"    ", "7777", "1111"}, {}},           {{"a&<b", "7777", "1111"}, {"a&amp;&lt;b"}},
    };
    for (const auto& [row, texts] : cases) {
        const std::string svg = screenToSvg(screenOf({row}));
        EXPECT_EQ(textContents(svg), texts) << row.text;
    }
}

} // namespace
} // namespace screenshot

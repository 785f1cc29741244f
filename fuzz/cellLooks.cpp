/*
 * Works out how a cell of the screen model should look on the emulated terminal and compares that
 * with what the emulator shows. lookOf takes the glyph from tables built on first use, then lets
 * the colour mode decide whether brightness goes into the colour, into bold or both colours are
 * left at their defaults. shows checks a snapshot cell against such a look, and the describe
 * overloads word both sides for a failure report. A look only views its glyph, in a table or
 * literal that lasts as long as the program.
 */
#include "fuzz/cellLooks.h"

#include "codepage/cp437.h"
#include "codepage/utf8.h"
#include "console/pcColours.h"
#include "pty/emulatedScreen.h"
#include "terminal/output/asciiGlyphs.h"

#include <array>

namespace cellLooks {
namespace {

using pty::CellColour;
using terminal::ColourMode;

CellColour indexed(int index) {
    return {CellColour::Kind::indexed, static_cast<std::uint8_t>(index)};
}

CellColour palette(int pcColour) {
    const pcColours::Rgb rgb = pcColours::palette[static_cast<std::size_t>(pcColour)];
    return {CellColour::Kind::rgb, 0, rgb.red, rgb.green, rgb.blue};
}

// The glyphs that a cell may show, worked out once, since every check of the screen looks
// up every cell: each code's character in UTF-8 and its ASCII stand-in, and what the
// emulator itself draws for each ASCII character in the VT100's line-drawing set.
struct Glyphs {
    std::array<std::string, 256> unicode;
    std::array<std::string, 256> ascii;
    // Indexed by the ASCII character sent to the terminal, not by the cell's code; entries below
    // 32 and entry 127 stay empty.
    std::array<std::string, 128> lineDrawing;
};

const Glyphs& glyphs() {
    static const Glyphs known = [] {
        Glyphs drawn;
        for (std::size_t code = 0; code < 256; ++code) {
            // Code 0 counts as a space, whatever the code page table holds for it.
            codepage::appendUtf8(drawn.unicode[code],
                                 code == 0 ? U' ' : codepage::cp437ToUnicode[code]);
            drawn.ascii[code] = std::string(1, asciiGlyphs::cp437ToAscii[code]);
        }
        pty::EmulatedScreen probe(1, 2, pty::BoldColours::asSent, {}, {.utf8 = false});
        for (int character = 32; character < 127; ++character) {
            // The return brings the cursor back to column 1, so each character overwrites the one
            // before and is read from the same cell.
            probe.feed(std::string("\x1b(0\r") + static_cast<char>(character));
            drawn.lineDrawing[static_cast<std::size_t>(character)] =
                pty::cellText(probe.cell(1, 1));
        }
        return drawn;
    }();
    return known;
}

std::string_view glyphOf(std::uint8_t code, const terminal::TerminalCapabilities& capabilities) {
    if (capabilities.utf8) {
        return glyphs().unicode[code];
    }
    const char alternate = capabilities.alternateGlyphs[code];
    if (alternate != 0) {
        // The mask keeps the index within the 128 entries, even where char is signed and the value
        // negative.
        return glyphs().lineDrawing[static_cast<std::size_t>(alternate) & 127];
    }
    return glyphs().ascii[code];
}

int ansiOf(int pcColour) {
    // Drops the brightness bit, so 12 is looked up as 4; callers express brightness themselves.
    return pcColours::ansiOfPc[static_cast<std::size_t>(pcColour & 7)];
}

std::string colourName(const CellColour& colour) {
    switch (colour.kind) {
    case CellColour::Kind::terminalDefault:
        return "default";
    case CellColour::Kind::indexed:
        return "#" + std::to_string(colour.index);
    case CellColour::Kind::rgb:
        break;
    }
    return std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
           std::to_string(colour.blue);
}

} // namespace

Look lookOf(const console::Cell& cell, const terminal::TerminalCapabilities& capabilities) {
    Look look;
    look.glyph = glyphOf(cell.code, capabilities);
    const bool bright = cell.foreground >= 8;
    switch (capabilities.colourMode) {
    case ColourMode::direct:
        look.foreground = palette(cell.foreground);
        look.background = palette(cell.background);
        break;
    case ColourMode::sixteen:
        // Foreground 12 becomes the ANSI number of colour 4, plus 8.
        look.foreground = indexed(ansiOf(cell.foreground) + (bright ? 8 : 0));
        look.background = indexed(ansiOf(cell.background));
        break;
    case ColourMode::eight:
        look.foreground = indexed(ansiOf(cell.foreground));
        look.background = indexed(ansiOf(cell.background));
        // Foregrounds 4 and 12 get the same index here, and only bold tells them apart.
        look.bold = bright;
        break;
    case ColourMode::none:
        look.bold = bright;
        // Equal lightness is not reversed.
        look.reverse =
            pcColours::lightness(cell.background) > pcColours::lightness(cell.foreground);
        // Text in the colour of its ground cannot be seen on the PC either.
        if (cell.foreground == cell.background) {
            look.glyph = " ";
        }
        break;
    }
    return look;
}

Look clearedLook() {
    return {};
}

bool shows(const pty::SnapshotCell& shown, const Look& look) {
    // Attributes other than these two keep their defaults, so a stray underline or blink makes the
    // comparison fail.
    pty::CellAttributes attributes;
    attributes.bold = look.bold;
    attributes.reverse = look.reverse;
    // The emulator may report a blank cell with an empty glyph, which counts as a space.
    const std::string_view glyph = shown.glyph.empty() ? " " : std::string_view(shown.glyph);
    return glyph == look.glyph && shown.width == 1 && shown.foreground == look.foreground &&
           shown.background == look.background && shown.attributes == attributes;
}

std::string describe(const Look& look) {
    return "\"" + std::string(look.glyph) + "\" " + colourName(look.foreground) + " on " +
           colourName(look.background) + (look.bold ? " bold" : "") +
           (look.reverse ? " reverse" : "");
}

// Names the extra attributes and the width too, since shows can reject a cell for these alone.
std::string describe(const pty::SnapshotCell& shown) {
    const pty::CellAttributes& attributes = shown.attributes;
    return "\"" + pty::cellText(shown) + "\" " + colourName(shown.foreground) + " on " +
           colourName(shown.background) + (attributes.bold ? " bold" : "") +
           (attributes.reverse ? " reverse" : "") + (attributes.underline ? " underline" : "") +
           (attributes.italic ? " italic" : "") + (attributes.blink ? " blink" : "") +
           (attributes.strike ? " strike" : "") + " width " + std::to_string(shown.width);
}

} // namespace cellLooks

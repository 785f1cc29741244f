#include "fuzz/cellLooks.h"

#include "codepage/cp437.h"
#include "console/pcColours.h"
#include "terminal/output/asciiGlyphs.h"

#include <array>

namespace cellLooks {
namespace {

using terminal::ColourMode;

VTermColor indexed(int index) {
    VTermColor colour;
    vterm_color_indexed(&colour, static_cast<std::uint8_t>(index));
    return colour;
}

VTermColor palette(int pcColour) {
    const pcColours::Rgb rgb = pcColours::palette[static_cast<std::size_t>(pcColour)];
    VTermColor colour;
    vterm_color_rgb(&colour, rgb.red, rgb.green, rgb.blue);
    return colour;
}

VTermColor defaultColour(bool foreground) {
    VTermColor colour{};
    colour.type = foreground ? VTERM_COLOR_DEFAULT_FG : VTERM_COLOR_DEFAULT_BG;
    return colour;
}

bool sameColour(const VTermColor& shown, const VTermColor& expected, bool foreground) {
    const bool shownDefault =
        foreground ? VTERM_COLOR_IS_DEFAULT_FG(&shown) : VTERM_COLOR_IS_DEFAULT_BG(&shown);
    const bool expectedDefault =
        foreground ? VTERM_COLOR_IS_DEFAULT_FG(&expected) : VTERM_COLOR_IS_DEFAULT_BG(&expected);
    if (shownDefault || expectedDefault) {
        return shownDefault == expectedDefault;
    }
    if (VTERM_COLOR_IS_INDEXED(&shown) != VTERM_COLOR_IS_INDEXED(&expected)) {
        return false;
    }
    if (VTERM_COLOR_IS_INDEXED(&shown)) {
        return shown.indexed.idx == expected.indexed.idx;
    }
    return shown.rgb.red == expected.rgb.red && shown.rgb.green == expected.rgb.green &&
           shown.rgb.blue == expected.rgb.blue;
}

// What the emulator draws for each ASCII character in the VT100's line-drawing set, asked
// of the emulator itself.
const std::array<char32_t, 128> lineDrawing = [] {
    std::array<char32_t, 128> characters{};
    VTerm* probe = vterm_new(1, 2);
    vterm_set_utf8(probe, 0);
    VTermScreen* screen = vterm_obtain_screen(probe);
    vterm_screen_reset(screen, 1);
    for (int character = 32; character < 127; ++character) {
        const char bytes[] = {'\x1b', '(', '0', '\r', static_cast<char>(character)};
        vterm_input_write(probe, bytes, sizeof bytes);
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen, VTermPos{0, 0}, &cell);
        characters[static_cast<std::size_t>(character)] = cell.chars[0];
    }
    vterm_free(probe);
    return characters;
}();

char32_t characterOf(std::uint8_t code, const terminal::TerminalCapabilities& capabilities) {
    if (capabilities.utf8) {
        return code == 0 ? U' ' : codepage::cp437ToUnicode[code];
    }
    const char alternate = capabilities.alternateGlyphs[code];
    if (alternate != 0) {
        return lineDrawing[static_cast<std::size_t>(alternate) & 127];
    }
    return static_cast<char32_t>(asciiGlyphs::cp437ToAscii[code]);
}

int ansiOf(int pcColour) {
    return pcColours::ansiOfPc[static_cast<std::size_t>(pcColour & 7)];
}

std::string colourName(const VTermColor& colour, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
        return "default";
    }
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
        return std::string("#") + std::to_string(colour.indexed.idx);
    }
    return std::to_string(colour.rgb.red) + "," + std::to_string(colour.rgb.green) + "," +
           std::to_string(colour.rgb.blue);
}

} // namespace

Look lookOf(const console::Cell& cell, const terminal::TerminalCapabilities& capabilities) {
    Look look;
    look.character = characterOf(cell.code, capabilities);
    const bool bright = cell.foreground >= 8;
    switch (capabilities.colourMode) {
    case ColourMode::direct:
        look.foreground = palette(cell.foreground);
        look.background = palette(cell.background);
        break;
    case ColourMode::sixteen:
        look.foreground = indexed(ansiOf(cell.foreground) + (bright ? 8 : 0));
        look.background = indexed(ansiOf(cell.background));
        break;
    case ColourMode::eight:
        look.foreground = indexed(ansiOf(cell.foreground));
        look.background = indexed(ansiOf(cell.background));
        look.bold = bright;
        break;
    case ColourMode::none:
        look.foreground = defaultColour(true);
        look.background = defaultColour(false);
        look.bold = bright;
        look.reverse =
            pcColours::lightness(cell.background) > pcColours::lightness(cell.foreground);
        // Text in the colour of its ground cannot be seen on the PC either.
        if (cell.foreground == cell.background) {
            look.character = U' ';
        }
        break;
    }
    return look;
}

Look clearedLook() {
    Look look;
    look.foreground = defaultColour(true);
    look.background = defaultColour(false);
    return look;
}

bool shows(const VTermScreenCell& shown, const Look& look) {
    const char32_t character = shown.chars[0] == 0 ? U' ' : shown.chars[0];
    return character == look.character && shown.chars[1] == 0 && shown.width == 1 &&
           sameColour(shown.fg, look.foreground, true) &&
           sameColour(shown.bg, look.background, false) && shown.attrs.bold == look.bold &&
           shown.attrs.reverse == look.reverse && shown.attrs.underline == 0 &&
           shown.attrs.italic == 0 && shown.attrs.blink == 0 && shown.attrs.strike == 0 &&
           shown.attrs.font == 0;
}

bool sameCell(const VTermScreenCell& a, const VTermScreenCell& b) {
    for (int index = 0; index < VTERM_MAX_CHARS_PER_CELL; ++index) {
        if (a.chars[index] != b.chars[index]) {
            return false;
        }
        if (a.chars[index] == 0) {
            break;
        }
    }
    return a.width == b.width && sameColour(a.fg, b.fg, true) && sameColour(a.bg, b.bg, false) &&
           a.attrs.bold == b.attrs.bold && a.attrs.underline == b.attrs.underline &&
           a.attrs.italic == b.attrs.italic && a.attrs.blink == b.attrs.blink &&
           a.attrs.reverse == b.attrs.reverse && a.attrs.strike == b.attrs.strike &&
           a.attrs.font == b.attrs.font;
}

std::string describe(const Look& look) {
    return std::string("U+") + std::to_string(static_cast<unsigned>(look.character)) + " " +
           colourName(look.foreground, true) + " on " + colourName(look.background, false) +
           (look.bold ? " bold" : "") + (look.reverse ? " reverse" : "");
}

std::string describe(const VTermScreenCell& shown) {
    return std::string("U+") + std::to_string(shown.chars[0]) + " " + colourName(shown.fg, true) +
           " on " + colourName(shown.bg, false) + (shown.attrs.bold ? " bold" : "") +
           (shown.attrs.reverse ? " reverse" : "") + (shown.attrs.underline ? " underline" : "") +
           (shown.attrs.italic ? " italic" : "") + (shown.attrs.blink ? " blink" : "") + " width " +
           std::to_string(static_cast<int>(shown.width));
}

} // namespace cellLooks

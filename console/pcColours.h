#pragma once

#include <array>
#include <cstdint>

// The 16 PC text colours and their forms on a terminal.
namespace pcColours {

// PC colours 0 to 7 (black, blue, green, cyan, red, magenta, brown, light grey) as ANSI
// colour numbers: the PC counts blue as bit 0 and red as bit 2, ANSI the other way round.
// Colours 8 to 15 are the bright forms of the same eight.
inline constexpr std::array<int, 8> ansiOfPc{0, 4, 2, 6, 1, 5, 3, 7};

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The exact palette of the PC's colour text mode; brown is a darkened yellow, not dark yellow.
inline constexpr std::array<Rgb, 16> palette{{
    {0x00, 0x00, 0x00}, // black
    {0x00, 0x00, 0xAA}, // blue
    {0x00, 0xAA, 0x00}, // green
    {0x00, 0xAA, 0xAA}, // cyan
    {0xAA, 0x00, 0x00}, // red
    {0xAA, 0x00, 0xAA}, // magenta
    {0xAA, 0x55, 0x00}, // brown
    {0xAA, 0xAA, 0xAA}, // light grey
    {0x55, 0x55, 0x55}, // dark grey
    {0x55, 0x55, 0xFF}, // light blue
    {0x55, 0xFF, 0x55}, // light green
    {0x55, 0xFF, 0xFF}, // light cyan
    {0xFF, 0x55, 0x55}, // light red
    {0xFF, 0x55, 0xFF}, // light magenta
    {0xFF, 0xFF, 0x55}, // yellow
    {0xFF, 0xFF, 0xFF}, // white
}};

// How light a colour looks, for showing a pair of colours without colour: the usual weights
// of red, green and blue in perceived brightness, in thousandths.
constexpr int lightness(int colour) {
    const Rgb rgb = palette[static_cast<std::size_t>(colour & 15)];
    return 299 * rgb.red + 587 * rgb.green + 114 * rgb.blue;
}

} // namespace pcColours

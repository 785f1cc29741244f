#pragma once

namespace terminal {

// The bytes that open and end what a terminal sends beside its text.
inline constexpr unsigned char escape = 0x1b;
inline constexpr unsigned char bell = 0x07;
// The 8-bit forms of ESC [ and ESC O, which terminals of an 8-bit locale may send.
inline constexpr unsigned char eightBitCsi = 0x9b;
inline constexpr unsigned char eightBitSs3 = 0x8f;

// The byte that ends a control sequence after its parameters and intermediates.
constexpr bool isFinal(unsigned char byte) {
    return byte >= 0x40 && byte <= 0x7e;
}

} // namespace terminal

#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace codepage {

// The Unicode character of each code page 437 code. Code 0 has no glyph of its own: it
// shows as an empty cell.
inline constexpr std::array<char32_t, 256> cp437ToUnicode{
    U'\x0000', U'☺', U'☻', U'♥', U'♦',  U'♣', U'♠', U'•',      // 0x00
    U'◘',      U'○', U'◙', U'♂', U'♀',  U'♪', U'♫', U'☼',      // 0x08
    U'►',      U'◄', U'↕', U'‼', U'¶',  U'§', U'▬', U'↨',      // 0x10
    U'↑',      U'↓', U'→', U'←', U'∟',  U'↔', U'▲', U'▼',      // 0x18
    U' ',      U'!', U'"', U'#', U'$',  U'%', U'&', U'\'',     // 0x20
    U'(',      U')', U'*', U'+', U',',  U'-', U'.', U'/',      // 0x28
    U'0',      U'1', U'2', U'3', U'4',  U'5', U'6', U'7',      // 0x30
    U'8',      U'9', U':', U';', U'<',  U'=', U'>', U'?',      // 0x38
    U'@',      U'A', U'B', U'C', U'D',  U'E', U'F', U'G',      // 0x40
    U'H',      U'I', U'J', U'K', U'L',  U'M', U'N', U'O',      // 0x48
    U'P',      U'Q', U'R', U'S', U'T',  U'U', U'V', U'W',      // 0x50
    U'X',      U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',      // 0x58
    U'`',      U'a', U'b', U'c', U'd',  U'e', U'f', U'g',      // 0x60
    U'h',      U'i', U'j', U'k', U'l',  U'm', U'n', U'o',      // 0x68
    U'p',      U'q', U'r', U's', U't',  U'u', U'v', U'w',      // 0x70
    U'x',      U'y', U'z', U'{', U'|',  U'}', U'~', U'⌂',      // 0x78
    U'Ç',      U'ü', U'é', U'â', U'ä',  U'à', U'å', U'ç',      // 0x80
    U'ê',      U'ë', U'è', U'ï', U'î',  U'ì', U'Ä', U'Å',      // 0x88
    U'É',      U'æ', U'Æ', U'ô', U'ö',  U'ò', U'û', U'ù',      // 0x90
    U'ÿ',      U'Ö', U'Ü', U'¢', U'£',  U'¥', U'₧', U'ƒ',      // 0x98
    U'á',      U'í', U'ó', U'ú', U'ñ',  U'Ñ', U'ª', U'º',      // 0xa0
    U'¿',      U'⌐', U'¬', U'½', U'¼',  U'¡', U'«', U'»',      // 0xa8
    U'░',      U'▒', U'▓', U'│', U'┤',  U'╡', U'╢', U'╖',      // 0xb0
    U'╕',      U'╣', U'║', U'╗', U'╝',  U'╜', U'╛', U'┐',      // 0xb8
    U'└',      U'┴', U'┬', U'├', U'─',  U'┼', U'╞', U'╟',      // 0xc0
    U'╚',      U'╔', U'╩', U'╦', U'╠',  U'═', U'╬', U'╧',      // 0xc8
    U'╨',      U'╤', U'╥', U'╙', U'╘',  U'╒', U'╓', U'╫',      // 0xd0
    U'╪',      U'┘', U'┌', U'█', U'▄',  U'▌', U'▐', U'▀',      // 0xd8
    U'α',      U'ß', U'Γ', U'π', U'Σ',  U'σ', U'µ', U'τ',      // 0xe0
    U'Φ',      U'Θ', U'Ω', U'δ', U'∞',  U'φ', U'ε', U'∩',      // 0xe8
    U'≡',      U'±', U'≥', U'≤', U'⌠',  U'⌡', U'÷', U'≈',      // 0xf0
    U'°',      U'∙', U'·', U'√', U'ⁿ',  U'²', U'■', U'\x00a0', // 0xf8
};

// The code of a Unicode character, code 0 left out: it is no character of a text, and a NUL
// key would read as the start of an extended key.
constexpr std::optional<std::uint8_t> cp437Code(char32_t character) {
    for (std::size_t code = 1; code < cp437ToUnicode.size(); ++code) {
        if (cp437ToUnicode[code] == character) {
            return static_cast<std::uint8_t>(code);
        }
    }
    return std::nullopt;
}

} // namespace codepage

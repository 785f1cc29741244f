#pragma once

#include "terminal/input/terminalKey.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace terminal {

// One character at the start of a terminal's bytes: a byte below 128, a UTF-8 character
// from a UTF-8 terminal, or a byte of the code page from an 8-bit terminal.
struct CharacterRead {
    enum class Status : std::uint8_t {
        complete,
        incomplete, // the bytes end inside a UTF-8 character
        invalid,    // no character starts here: the one byte is to be dropped
    };
    Status status;
    std::size_t length;
    // The character's code page 437 code; none for a character that code page 437 lacks.
    std::optional<std::uint8_t> code;
};

CharacterRead readCharacter(std::string_view bytes, bool utf8);

// The key of a byte below 128: a control byte's key, or the character itself.
TerminalKey asciiKey(unsigned char byte);

// The key of a character beyond ASCII by its code page 437 code; none for codes below 32 and
// 127, which the code page shows as glyphs (U+2190 for 27, U+266A for 13) but which a PC
// key gives as a control: a typed arrow must not be Escape.
std::optional<TerminalKey> codePageKey(std::uint8_t code);

// The key of a Unicode character; none for one that code page 437 lacks or shows as a
// control code's glyph.
std::optional<TerminalKey> unicodeKey(char32_t character);

} // namespace terminal

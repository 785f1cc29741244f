#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace terminal {

// A parameter left empty, as the first of ESC [ ; 5 A.
inline constexpr int emptyParameter = -1;

// The most bytes that the decoder holds for one sequence or string. No key or report comes
// near it; what runs past it is skipped to its end, not held.
inline constexpr std::size_t longestSequence = 1024;

enum class Introducer : std::uint8_t { csi, ss3 };

// A control sequence taken apart: introducer, private marker, parameters, intermediate bytes
// and final byte, in ECMA-48's grammar.
struct ControlSequence {
    Introducer introducer = Introducer::csi;
    char marker = 0; // <, =, > or ? right after the introducer, else 0
    // The first parameters; the rest are only counted.
    std::array<int, 3> parameters{emptyParameter, emptyParameter, emptyParameter};
    std::size_t parameterCount = 0;
    bool intermediates = false;
    // Sub-parameters, a marker out of place, a parameter after an intermediate byte, a
    // number too large, a byte that has no place in a sequence, or no final byte at all.
    bool malformed = false;
    char finalByte = 0;
    // The Linux console's ESC [ [ is followed by a letter, an X10 mouse report's ESC [ M by
    // three bytes: they are the trailer.
    std::string_view trailer;
};

struct SequenceScan {
    enum class Status : std::uint8_t {
        complete,
        incomplete, // the bytes end inside the sequence
        tooLong,    // longestSequence bytes and no end yet: length is that many
    };
    Status status;
    std::size_t length; // of the whole sequence, introducer included
    ControlSequence sequence;
};

// Reads the control sequence at the start of bytes, after an introducer of introducerLength
// bytes. An Escape ends a sequence where it stands, as terminals read it, and so do the
// 8-bit introducers 0x9b and 0x8f from an 8-bit terminal; the sequence is then malformed.
SequenceScan scanControlSequence(std::string_view bytes, std::size_t introducerLength,
                                 Introducer introducer, bool eightBit);

} // namespace terminal

#pragma once

#include "terminal/input/sequenceMeaning.h"
#include "terminal/input/terminfoKeys.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace terminal {

// What the bytes that follow a sequence too long to hold are read as, until its end.
enum class Skip : std::uint8_t {
    none,
    sequence, // up to and with the final byte of a control sequence
    string,   // up to and with the BEL that ends a control string, or up to an Escape
};

// One thing that a terminal sent: a key, a control sequence, a control string or a
// character, or only the start of one.
struct InputItem {
    enum class Status : std::uint8_t {
        complete,
        incomplete, // more bytes could still change what it is
    };
    Status status;
    std::size_t length;
    SequenceMeaning meaning;
    Skip skipAfter = Skip::none;
};

// Reads items from the start of the bytes that a terminal sends. A string of the terminfo
// entry's keys counts only where it is one whole item as the grammar reads it, so that no
// entry can cut a sequence in two.
class InputReader {
  public:
    InputReader(TerminfoKeys terminfoKeys, bool sendsUtf8);

    // The item at the start of bytes, which are not empty.
    InputItem read(std::string_view bytes) const;

    // What the start of an item is taken for when the wait for the rest has passed: the
    // entry's key with exactly these bytes (vt52's F1 is ESC P, which begins a DCS string),
    // else a lone Escape is the Escape key, an Escape and one byte below 128 are Alt and that
    // byte's key, and anything longer is no key.
    SequenceMeaning forced(std::string_view bytes) const;

  private:
    InputItem readEscape(std::string_view bytes) const;
    // Whether the bytes after an Escape go on as a CSI or SS3 sequence.
    bool startsSequence(std::string_view bytes) const;
    InputItem readSequence(std::string_view bytes, std::size_t introducerLength,
                           Introducer introducer) const;
    InputItem readString(std::string_view bytes) const;
    InputItem readCharacter(std::string_view bytes) const;

    TerminfoKeys keys;
    bool utf8;
};

} // namespace terminal

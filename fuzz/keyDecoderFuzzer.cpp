#include "fuzz/invariant.h"
#include "terminal/keyDecoder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Feeds the key decoder bytes as a terminal sends them, cut into reads at places that the
// input chooses, and checks the key strings that come out.
//
// Byte 0 picks the terminal (bits 0-2), UTF-8 or not (bit 3) and the mode (bit 4); byte 1
// chooses the cuts. In the raw mode the rest is the byte stream itself, and the decoder may
// also be forced while it waits; the keys must only be well formed. In the known mode each
// further byte picks a printable character or a sequence that the terminal really sends,
// and the keys must be exactly those of the picks, however the stream was cut.

using namespace std::string_view_literals;

namespace {

constexpr std::array terminals{
    "xterm-256color", "screen-256color", "tmux-256color", "rxvt-unicode-256color", "linux",
};

enum Terminal : unsigned {
    xterm = 1,
    screen = 2,
    tmux = 4,
    rxvt = 8,
    linuxConsole = 16,
    every = 31,
};

struct KnownSequence {
    unsigned sentBy;
    std::string_view bytes;
    std::string_view key;
};

constexpr std::array knownSequences{
    KnownSequence{every, "\x1b[A", "\0H"sv},                   // Up
    KnownSequence{every, "\x1b[B", "\0P"sv},                   // Down
    KnownSequence{every, "\x1b[C", "\0M"sv},                   // Right
    KnownSequence{every, "\x1b[D", "\0K"sv},                   // Left
    KnownSequence{every, "\x1bOA", "\0H"sv},                   // Up, application mode
    KnownSequence{every, "\x1bOB", "\0P"sv},                   // Down, application mode
    KnownSequence{every, "\x1bOC", "\0M"sv},                   // Right, application mode
    KnownSequence{every, "\x1bOD", "\0K"sv},                   // Left, application mode
    KnownSequence{every, "\x1b[1~", "\0G"sv},                  // Find, which stands for Home
    KnownSequence{every, "\x1b[4~", "\0O"sv},                  // Select, which stands for End
    KnownSequence{every, "\x1b[2~", "\0R"sv},                  // Insert
    KnownSequence{every, "\x1b[3~", "\0S"sv},                  // Delete
    KnownSequence{every, "\x1b[5~", "\0I"sv},                  // Page Up
    KnownSequence{every, "\x1b[6~", "\0Q"sv},                  // Page Down
    KnownSequence{every, "\r", "\r"},                          // Enter
    KnownSequence{every, "\t", "\t"},                          // Tab
    KnownSequence{every, "\x7f", "\b"},                        // Backspace as DEL
    KnownSequence{every, "\b", "\b"},                          // Backspace as BS
    KnownSequence{every, "\x01", "\x01"},                      // Ctrl+A
    KnownSequence{every, "\x11", "\x11"},                      // Ctrl+Q, not flow control
    KnownSequence{every, "\x13", "\x13"},                      // Ctrl+S, not flow control
    KnownSequence{every, "\x1a", "\x1a"},                      // Ctrl+Z
    KnownSequence{every, "\x1bx", "\0\x2d"sv},                 // Alt+X
    KnownSequence{every, "\033f", "\0\x21"sv},                 // Alt+F
    KnownSequence{xterm, "\x1b[H", "\0G"sv},                   // Home
    KnownSequence{xterm, "\x1b[F", "\0O"sv},                   // End
    KnownSequence{xterm, "\x1bOH", "\0G"sv},                   // Home, application mode
    KnownSequence{xterm, "\x1bOF", "\0O"sv},                   // End, application mode
    KnownSequence{xterm | screen | tmux, "\x1bOP", "\0;"sv},   // F1
    KnownSequence{xterm | screen | tmux, "\x1bOR", "\0="sv},   // F3
    KnownSequence{xterm | screen | tmux, "\x1b[15~", "\0?"sv}, // F5
    KnownSequence{xterm | screen | tmux, "\x1b[21~", "\0D"sv}, // F10
    KnownSequence{xterm | tmux, "\x1b[1;5F", "\0u"sv},         // Ctrl+End
    KnownSequence{xterm | tmux, "\x1b[1;5H", "\0w"sv},         // Ctrl+Home
    KnownSequence{xterm | tmux, "\x1b[6;5~", "\0v"sv},         // Ctrl+Page Down
    KnownSequence{xterm | tmux, "\x1b[5;5~", "\0\x84"sv},      // Ctrl+Page Up
    KnownSequence{xterm | tmux, "\x1b[1;5D", "\0s"sv},         // Ctrl+Left
    KnownSequence{xterm | tmux, "\x1b[1;5C", "\0t"sv},         // Ctrl+Right
    KnownSequence{rxvt, "\x1b[7~", "\0G"sv},                   // Home
    KnownSequence{rxvt, "\x1b[8~", "\0O"sv},                   // End
    KnownSequence{rxvt, "\x1b[11~", "\0;"sv},                  // F1
    KnownSequence{rxvt, "\x1b[13~", "\0="sv},                  // F3
    KnownSequence{rxvt, "\x1b[8^", "\0u"sv},                   // Ctrl+End
    KnownSequence{rxvt, "\x1b[7^", "\0w"sv},                   // Ctrl+Home
    KnownSequence{rxvt, "\x1b[6^", "\0v"sv},                   // Ctrl+Page Down
    KnownSequence{rxvt, "\x1b[5^", "\0\x84"sv},                // Ctrl+Page Up
    KnownSequence{linuxConsole, "\x1b[[A", "\0;"sv},           // F1
    KnownSequence{linuxConsole, "\x1b[[C", "\0="sv},           // F3
    KnownSequence{linuxConsole, "\x1b[[E", "\0?"sv},           // F5
};

// Characters typed in a UTF-8 terminal arrive as their code page 437 codes.
constexpr std::array utf8Sequences{
    KnownSequence{every, "\xc3\xa9", "\x82"},     // é
    KnownSequence{every, "\xc2\xa3", "\x9c"},     // £
    KnownSequence{every, "\xe2\x96\x91", "\xb0"}, // ░
    KnownSequence{every, "\xc3\x9c", "\x9a"},     // Ü
};

// Where the reads end: all at once for seed 0, one byte a read for seed 1, otherwise reads
// of 1 to 8 bytes from a small generator. The generator also decides, in the raw mode,
// whether a waiting decoder is forced.
class Cuts {
  public:
    explicit Cuts(std::uint8_t chosen) : seed(chosen), state(chosen * 2654435761u + 1) {}

    std::size_t nextLength(std::size_t remaining) {
        if (seed == 0) {
            return remaining;
        }
        if (seed == 1) {
            return 1;
        }
        return 1 + random() % 8;
    }

    bool force() { return random() % 4 == 0; }

  private:
    std::uint32_t random() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    std::uint8_t seed;
    std::uint32_t state;
};

void checkShape(const KeyString& key) {
    require(key.size() <= 2, "a key string longer than two bytes");
    require(key.size() < 2 || (key[0] == '\0' && key[1] != '\0'),
            "a two-byte key string that is not NUL and a scan code");
}

// Takes every whole key that the decoder holds.
void drain(KeyDecoder& decoder, std::vector<KeyString>& keys, std::size_t bytesPushed) {
    for (KeyString key = decoder.next(); !key.empty(); key = decoder.next()) {
        checkShape(key);
        keys.push_back(key);
        require(keys.size() <= bytesPushed, "more keys than bytes");
    }
}

// The key that the decoder gives up waiting for, and what follows it.
void takeForced(KeyDecoder& decoder, std::vector<KeyString>& keys, std::size_t bytesPushed) {
    const KeyString key = decoder.force();
    checkShape(key);
    if (!key.empty()) {
        keys.push_back(key);
    }
    drain(decoder, keys, bytesPushed);
}

std::vector<KeyString> decode(std::string_view stream, unsigned terminal, bool utf8, Cuts& cuts,
                              bool mayForce) {
    KeyDecoder decoder(-1, terminals[terminal], utf8);
    std::vector<KeyString> keys;
    std::size_t pushed = 0;
    while (pushed < stream.size()) {
        const std::size_t length =
            std::min(cuts.nextLength(stream.size() - pushed), stream.size() - pushed);
        decoder.push(stream.substr(pushed, length));
        pushed += length;
        drain(decoder, keys, pushed);
        if (mayForce && decoder.waiting() && cuts.force()) {
            takeForced(decoder, keys, pushed);
        }
    }
    // The stream has ended: whatever is still buffered is taken as it stands, a key at a
    // time, as the terminal backend does once the wait for more bytes has passed.
    for (std::size_t forced = 0; decoder.waiting(); ++forced) {
        require(forced <= stream.size(), "waiting for ever at the end of the stream");
        takeForced(decoder, keys, pushed);
    }
    require(keys.size() <= stream.size(), "more keys than bytes");
    return keys;
}

void checkKnownStream(const std::uint8_t* picks, std::size_t size, unsigned terminal, bool utf8,
                      Cuts& cuts) {
    std::vector<KnownSequence> choices;
    for (const KnownSequence& sequence : knownSequences) {
        if ((sequence.sentBy & (1u << terminal)) != 0) {
            choices.push_back(sequence);
        }
    }
    if (utf8) {
        choices.insert(choices.end(), utf8Sequences.begin(), utf8Sequences.end());
    }
    std::string stream;
    std::vector<KeyString> expected;
    for (std::size_t index = 0; index < size; ++index) {
        const std::uint8_t pick = picks[index];
        if ((pick & 1) == 0) {
            // A printable character stands for itself.
            const char typed = static_cast<char>(' ' + (pick >> 1) % 95);
            stream += typed;
            expected.emplace_back(1, typed);
        } else {
            const KnownSequence& sequence = choices[(pick >> 1) % choices.size()];
            stream += sequence.bytes;
            expected.emplace_back(sequence.key);
        }
    }
    require(decode(stream, terminal, utf8, cuts, false) == expected,
            "known sequences decoded to other keys");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const unsigned terminal = (data[0] & 7u) % terminals.size();
    const bool utf8 = (data[0] & 8u) != 0;
    const bool known = (data[0] & 16u) != 0;
    Cuts cuts(data[1]);
    if (known) {
        checkKnownStream(data + 2, size - 2, terminal, utf8, cuts);
    } else {
        decode(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2), terminal, utf8,
               cuts, true);
    }
    return 0;
}

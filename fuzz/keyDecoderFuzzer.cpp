#include "fuzz/invariant.h"
#include "pty/terminfoEntry.h"
#include "terminal/input/keyDecoder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Feeds the key decoder bytes as a terminal sends them, cut into reads at places that the
// input chooses, and checks the keys, pastes and mouse reports that come out.
//
// Byte 0 picks the terminal (bits 0-2), UTF-8 or not (bit 3) and the mode (bit 4); byte 1
// chooses the cuts. In the raw mode the rest is the byte stream itself, and the decoder may
// also be forced while it waits; the events must be well formed, and without forcing the
// cuts must change nothing. In the known mode each further byte picks a printable
// character, a sequence that the terminal really sends or a paste or mouse report, and the
// events must be exactly those of the picks, however the stream was cut.

using namespace std::string_literals;
using namespace std::string_view_literals;
using terminal::InputEvent;
using terminal::KeyDecoder;
using terminal::MouseReport;
using terminal::Paste;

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

struct KnownEvent {
    std::string_view bytes;
    InputEvent event;
};

// Pastes and mouse reports, the same from every terminal.
const std::array knownEvents{
    KnownEvent{"\x1b[200~order\x1b[201~", Paste{"order"}},
    KnownEvent{"\x1b[200~\x1b[6~x\x1b\x1b[201q\x1b[201~", Paste{"\x1b[6~x\x1b\x1b[201q"}},
    KnownEvent{"\x1b[200~\x1b[201~", Paste{""}},
    KnownEvent{"\x1b[<0;10;5M", MouseReport{0, 10, 5, true, 0}},
    KnownEvent{"\x1b[<0;10;5m", MouseReport{0, 10, 5, false, 0}},
    KnownEvent{"\x1b[<65;80;25M", MouseReport{65, 80, 25, true, 0}},
    KnownEvent{"\x1b[<20;1;2M", MouseReport{0, 1, 2, true, 5}},
    KnownEvent{"\x1b[M *%", MouseReport{0, 10, 5, true, 0}}, // X10
    KnownEvent{"\x1b[M#*%", MouseReport{3, 10, 5, false, 0}},
    KnownEvent{"\x1b[Ma\x70\x39", MouseReport{65, 80, 25, true, 0}},
};

// The key strings of each terminal's terminfo entry, read once.
const std::array<terminal::TerminfoKeys, terminals.size()>& terminfoKeys() {
    static const auto keys = [] {
        std::array<terminal::TerminfoKeys, terminals.size()> read;
        for (std::size_t index = 0; index < terminals.size(); ++index) {
            require(pty::loadTerminfoEntry(terminals[index]), "a terminfo entry is missing");
            read[index] = terminal::TerminfoKeys::ofLoadedEntry();
        }
        pty::releaseTerminfoEntry();
        return read;
    }();
    return keys;
}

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

void checkShape(const InputEvent& event) {
    if (const KeyString* key = std::get_if<KeyString>(&event)) {
        require(!key->empty() && key->size() <= 2, "a key string of no byte or of more than two");
        require(key->size() == 2 ? (*key)[0] == '\0' && (*key)[1] != '\0' : (*key)[0] != '\0',
                "a key string that is neither a character nor NUL and a scan code");
    } else if (const Paste* paste = std::get_if<Paste>(&event)) {
        require(paste->text.find('\0') == std::string::npos, "a paste that holds NUL");
    } else if (const MouseReport* mouse = std::get_if<MouseReport>(&event)) {
        require(mouse->column >= 1 && mouse->row >= 1, "a mouse report off the screen");
        require(mouse->button >= 0 && mouse->button <= 255 && (mouse->modifiers & ~7) == 0,
                "a mouse report with bits that are not a button");
    }
}

// Takes every whole event that the decoder holds.
void drain(KeyDecoder& decoder, std::vector<InputEvent>& events, std::size_t bytesPushed) {
    for (InputEvent event = decoder.next(); !std::holds_alternative<std::monostate>(event);
         event = decoder.next()) {
        checkShape(event);
        events.push_back(event);
        require(events.size() <= bytesPushed, "more events than bytes");
    }
}

// The event that the decoder gives up waiting for, and what follows it.
void takeForced(KeyDecoder& decoder, std::vector<InputEvent>& events, std::size_t bytesPushed) {
    const InputEvent event = decoder.force();
    if (!std::holds_alternative<std::monostate>(event)) {
        checkShape(event);
        events.push_back(event);
    }
    drain(decoder, events, bytesPushed);
}

std::vector<InputEvent> decode(std::string_view stream, unsigned terminal, bool utf8, Cuts& cuts,
                               bool mayForce) {
    KeyDecoder decoder(-1, terminfoKeys()[terminal], utf8);
    std::vector<InputEvent> events;
    std::size_t pushed = 0;
    while (pushed < stream.size()) {
        const std::size_t length =
            std::min(cuts.nextLength(stream.size() - pushed), stream.size() - pushed);
        decoder.push(stream.substr(pushed, length));
        pushed += length;
        drain(decoder, events, pushed);
        if (mayForce && decoder.waiting() && cuts.force()) {
            takeForced(decoder, events, pushed);
        }
    }
    // The stream has ended: whatever is still buffered is taken as it stands, an event at a
    // time, as the terminal backend does once the wait for more bytes has passed.
    for (std::size_t forced = 0; decoder.waiting(); ++forced) {
        require(forced <= stream.size(), "waiting for ever at the end of the stream");
        takeForced(decoder, events, pushed);
    }
    require(events.size() <= stream.size(), "more events than bytes");
    return events;
}

void checkRawStream(std::string_view stream, unsigned terminal, bool utf8, std::uint8_t seed) {
    Cuts forcingCuts(seed);
    decode(stream, terminal, utf8, forcingCuts, true);
    // A sequence cut across reads is joined: unless the wait runs out, the reads change
    // nothing.
    Cuts cuts(seed);
    Cuts whole(0);
    require(decode(stream, terminal, utf8, cuts, false) ==
                decode(stream, terminal, utf8, whole, false),
            "the same bytes decoded otherwise in other reads");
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
    std::vector<InputEvent> expected;
    for (std::size_t index = 0; index < size; ++index) {
        const std::uint8_t pick = picks[index];
        if ((pick & 1) == 0) {
            // A printable character stands for itself.
            const char typed = static_cast<char>(' ' + (pick >> 1) % 95);
            stream += typed;
            expected.emplace_back(KeyString(1, typed));
        } else if (const std::size_t choice = (pick >> 1) % (choices.size() + knownEvents.size());
                   choice < choices.size()) {
            stream += choices[choice].bytes;
            expected.emplace_back(KeyString(choices[choice].key));
        } else {
            stream += knownEvents[choice - choices.size()].bytes;
            expected.push_back(knownEvents[choice - choices.size()].event);
        }
    }
    require(decode(stream, terminal, utf8, cuts, false) == expected,
            "known sequences decoded to other events");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const unsigned terminal = (data[0] & 7u) % terminals.size();
    const bool utf8 = (data[0] & 8u) != 0;
    const bool known = (data[0] & 16u) != 0;
    if (known) {
        Cuts cuts(data[1]);
        checkKnownStream(data + 2, size - 2, terminal, utf8, cuts);
    } else {
        checkRawStream(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2),
                       terminal, utf8, data[1]);
    }
    return 0;
}

#pragma once

// What the key decoder's tests share: the terminals, their terminfo key strings, and
// feeding a decoder bytes at once and byte by byte.
#include "pty/terminfoEntry.h"
#include "terminal/input/keyDecoder.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace terminal {

inline void PrintTo(const Paste& paste, std::ostream* out) {
    *out << "Paste " << testing::PrintToString(paste.text);
}

inline void PrintTo(const MouseReport& mouse, std::ostream* out) {
    *out << "Mouse button " << mouse.button << " at " << mouse.column << "," << mouse.row
         << (mouse.pressed ? " pressed" : " released") << " modifiers "
         << static_cast<int>(mouse.modifiers);
}

} // namespace terminal

namespace decoderTests {

using terminal::InputEvent;
using terminal::KeyDecoder;

inline const char* const xterm = "xterm-256color";
inline const char* const screen = "screen-256color";
inline const char* const tmux = "tmux-256color";
inline const char* const rxvt = "rxvt-unicode-256color";
inline const char* const linuxConsole = "linux";
// Terminals whose keys are xterm's, whatever their entries say of Home and End.
inline const char* const alacritty = "alacritty";
inline const char* const foot = "foot";
inline const char* const kitty = "xterm-kitty";
inline const char* const vte = "vte-256color";
inline const char* const konsole = "konsole-256color";
inline const char* const xtermDirect = "xterm-direct";
inline const std::vector<const char*> xtermLike{alacritty, foot, kitty, vte, konsole, xtermDirect};
// st and PuTTY send VT220 keys for Home and End, and PuTTY no modifiers with its keys.
inline const char* const st = "st-256color";
inline const char* const putty = "putty-256color";
inline const std::vector<const char*> everyTerminal{
    xterm, screen, tmux, rxvt,  linuxConsole, alacritty,  foot,
    kitty, vte,    st,   putty, konsole,      xtermDirect};

// The terminals of the first list and those of the second.
inline std::vector<const char*> joined(std::vector<const char*> first,
                                       const std::vector<const char*>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The key strings of a terminfo entry, read once for each entry, which then stays loaded.
inline const terminal::TerminfoKeys& terminfoKeysOf(const char* term) {
    static std::map<std::string, terminal::TerminfoKeys> read;
    const auto [place, added] = read.try_emplace(term);
    if (added) {
        EXPECT_TRUE(pty::loadTerminfoEntry(term)) << term;
        place->second = terminal::TerminfoKeys::ofLoadedEntry();
    }
    return place->second;
}

// A string capability of a terminfo entry, empty where the entry has none.
inline std::string capabilityOf(const char* term, const char* name) {
    EXPECT_TRUE(pty::loadTerminfoEntry(term)) << term;
    return pty::terminfoString(name);
}

inline KeyDecoder decoderFor(const char* term, bool utf8 = true) {
    return KeyDecoder(-1, terminfoKeysOf(term), utf8);
}

// Every event that the decoder gives for what has been pushed so far.
inline std::vector<InputEvent> drainEvents(KeyDecoder& decoder) {
    std::vector<InputEvent> events;
    for (InputEvent event = decoder.next(); !std::holds_alternative<std::monostate>(event);
         event = decoder.next()) {
        events.push_back(event);
    }
    return events;
}

// The keys among events, as the terminal backend takes them.
inline std::vector<KeyString> keysOf(const std::vector<InputEvent>& events) {
    std::vector<KeyString> keys;
    for (const InputEvent& event : events) {
        if (const KeyString* key = std::get_if<KeyString>(&event)) {
            keys.push_back(*key);
        }
    }
    return keys;
}

inline std::vector<KeyString> drain(KeyDecoder& decoder) {
    return keysOf(drainEvents(decoder));
}

// The events of a pause of so many milliseconds with nothing read, as the terminal backend
// pauses: a decoder that waits no longer than the pause takes what it holds as complete.
inline std::vector<InputEvent> afterPause(KeyDecoder& decoder, int milliseconds) {
    std::vector<InputEvent> events;
    if (!decoder.waiting() || milliseconds < decoder.waitTime()) {
        return events;
    }
    const InputEvent forced = decoder.force();
    if (!std::holds_alternative<std::monostate>(forced)) {
        events.push_back(forced);
    }
    for (const InputEvent& event : drainEvents(decoder)) {
        events.push_back(event);
    }
    return events;
}

inline std::vector<InputEvent> keyEvents(const std::vector<KeyString>& keys) {
    return {keys.begin(), keys.end()};
}

struct Decoded {
    std::vector<InputEvent> whole;
    std::vector<InputEvent> split;
};

// The events of bytes pushed all at once, and pushed one byte at a time as a slow line
// delivers them. Either way nothing may be left waiting.
inline Decoded decodeWholeAndSplit(const std::string& bytes, const char* term, bool utf8) {
    Decoded decoded;
    KeyDecoder whole = decoderFor(term, utf8);
    whole.push(bytes);
    decoded.whole = drainEvents(whole);
    EXPECT_FALSE(whole.waiting());

    KeyDecoder split = decoderFor(term, utf8);
    for (char byte : bytes) {
        split.push(std::string(1, byte));
        for (const InputEvent& event : drainEvents(split)) {
            decoded.split.push_back(event);
        }
    }
    EXPECT_FALSE(split.waiting());
    return decoded;
}

inline void expectWholeAndSplit(const std::string& bytes, const char* term, bool utf8,
                                const std::vector<InputEvent>& expected) {
    const Decoded decoded = decodeWholeAndSplit(bytes, term, utf8);
    EXPECT_EQ(decoded.whole, expected);
    EXPECT_EQ(decoded.split, expected);
}

} // namespace decoderTests

#include "keyDecoderFixtures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace std::string_literals;
using terminal::InputEvent;
using terminal::KeyDecoder;
using terminal::TerminfoKeys;

namespace decoderTests {
namespace {

const std::vector<const char*> modifierTerminals = joined({xterm, screen, tmux, st}, xtermLike);
const std::vector<const char*> keypadTerminals{xterm,     tmux, rxvt,  linuxConsole,
                                               alacritty, vte,  putty, xtermDirect};
// Home and End as xterm sends them, in either cursor mode; F1 and F3 as the VT100 did.
const std::vector<const char*> xtermHomeEnd = joined({xterm}, xtermLike);
const std::vector<const char*> vt100FunctionKeys = joined({xterm, screen, tmux, st}, xtermLike);
// xterm's modified function keys.
const std::vector<const char*> modifiedFunctionKeys = joined({xterm, tmux}, xtermLike);

struct KeyCase {
    std::string bytes;
    std::vector<const char*> terms;
    KeyString expected;
    bool utf8 = true;
};

// The bytes that each terminal sends for a key, and the PC key string that they stand for.
// Where a row's bytes go on after the key, the key has no PC form and must vanish without
// taking the following "q" with it.
const std::vector<KeyCase> keyCases{
    {"\x1b[6~", everyTerminal, "\0Q"s}, // Page Down
    {"\x1b[5~", everyTerminal, "\0I"s}, // Page Up
    {"\r", everyTerminal, "\r"},
    {"\x1bOM", keypadTerminals, "\r"}, // keypad Enter
    {"\x1b[C", everyTerminal, "\0M"s}, // Right
    {"\x1bOC", everyTerminal, "\0M"s},
    {"\x1b[D", everyTerminal, "\0K"s}, // Left
    {"\x1bOD", everyTerminal, "\0K"s},
    {"\x1b[A", everyTerminal, "\0H"s}, // Up
    {"\x1bOA", everyTerminal, "\0H"s},
    {"\x1b[B", everyTerminal, "\0P"s}, // Down
    {"\x1bOB", everyTerminal, "\0P"s},
    {"\x1b[H", joined(xtermHomeEnd, {st}), "\0G"s}, // Home
    {"\x1bOH", xtermHomeEnd, "\0G"s},
    {"\x1b[1~", {screen, tmux, linuxConsole, st, putty}, "\0G"s},
    {"\x1b[7~", {rxvt}, "\0G"s},
    {"\x1b[F", xtermHomeEnd, "\0O"s}, // End
    {"\x1bOF", xtermHomeEnd, "\0O"s},
    {"\x1b[4~", {screen, tmux, linuxConsole, st, putty}, "\0O"s},
    {"\x1b[8~", {rxvt}, "\0O"s},
    {"\x1b[2~", everyTerminal, "\0R"s},       // Insert
    {"\x1b[3~", everyTerminal, "\0S"s},       // Delete
    {"\x1b[1;5F", modifierTerminals, "\0u"s}, // Ctrl+End
    {"\x1b[8^", {rxvt}, "\0u"s},
    {"\x1b[6;5~", modifierTerminals, "\0v"s}, // Ctrl+Page Down
    {"\x1b[6^", {rxvt}, "\0v"s},
    {"\x1b[1;5H", modifierTerminals, "\0w"s}, // Ctrl+Home
    {"\x1b[7^", {rxvt}, "\0w"s},
    {"\x1b[5;5~", modifierTerminals, "\0\x84"s}, // Ctrl+Page Up
    {"\x1b[5^", {rxvt}, "\0\x84"s},
    {"\x1b[1;5D", modifierTerminals, "\0s"s}, // Ctrl+Left
    {"\x1bOd", {rxvt}, "\0s"s},
    {"\x1b[1;5C", modifierTerminals, "\0t"s}, // Ctrl+Right
    {"\x1bOc", {rxvt}, "\0t"s},
    {"\x1b[1;2A", modifierTerminals, "\0H"s}, // Shift+Up
    {"\x1b[a", {rxvt}, "\0H"s},
    {"\x1b[b", {rxvt}, "\0P"s},               // Shift+Down
    {"\x1b[c", {rxvt}, "\0M"s},               // Shift+Right
    {"\x1b[d", {rxvt}, "\0K"s},               // Shift+Left
    {"\x1b[1;2F", modifierTerminals, "\0O"s}, // Shift+End
    {"\x1b[8$", {rxvt}, "\0O"s},
    {"\x1b[1;5Aq", modifierTerminals, "q"}, // Ctrl+Up
    {"\x1bOaq", {rxvt}, "q"},
    {"\x1bObq", {rxvt}, "q"},              // Ctrl+Down
    {"\x1bOP", vt100FunctionKeys, "\0;"s}, // F1
    {"\x1b[11~", {rxvt, putty}, "\0;"s},
    {"\x1b[[A", {linuxConsole}, "\0;"s},
    {"\x1bOR", vt100FunctionKeys, "\0="s}, // F3
    {"\x1b[13~", {rxvt, putty}, "\0="s},
    {"\x1b[[C", {linuxConsole}, "\0="s},
    {"\x1b[[E", {linuxConsole}, "\0?"s},         // F5
    {"\x1b[[B", everyTerminal, "\0<"s},          // F2 under a TERM that does not know it
    {"\x1b[21~", everyTerminal, "\0D"s},         // F10
    {"\x1b[23~", everyTerminal, "\0\x85"s},      // F11
    {"\x1b[24~", everyTerminal, "\0\x86"s},      // F12
    {"\x1b[1;2P", modifiedFunctionKeys, "\0T"s}, // Shift+F1
    {"\x1b[25~", {rxvt, linuxConsole}, "\0V"s},  // Shift+F3
    {"\x1b[34~", {rxvt, linuxConsole}, "\0]"s},  // Shift+F10
    {"\x1b[1;5P", modifiedFunctionKeys, "\0^"s}, // Ctrl+F1
    {"\x1b[11^", {rxvt}, "\0^"s},
    {"\x1b[21;5~", modifiedFunctionKeys, "\0g"s}, // Ctrl+F10
    {"\x1b[21^", {rxvt}, "\0g"s},
    {"\x1b[1;3R", modifiedFunctionKeys, "\0j"s}, // Alt+F3
    {"\x1b[20;3~", modifierTerminals, "\0p"s},   // Alt+F9
    {"\x1b\x1b[20~", {rxvt}, "\0p"s},
    {"\x1b[21;3~", modifierTerminals, "\0q"s}, // Alt+F10
    {"\x1b\x1b[21~", {rxvt}, "\0q"s},
    {"\x1bOs", keypadTerminals, "3"}, // the keypad in application mode
    {"\x1bOq", keypadTerminals, "1"},
    {"\x1bOr", keypadTerminals, "2"},
    {"\x1bOy", keypadTerminals, "9"},
    {"\x1bOw", keypadTerminals, "7"},
    {"\x1bOx", keypadTerminals, "8"},
    {"\x1bOk", keypadTerminals, "+"},
    {"\x1bOm", keypadTerminals, "-"},
    {"\x1bOo", keypadTerminals, "/"},
    {"\x1bOEq", {xterm}, "q"}, // keypad 5 without Num Lock
    {"\x1b[Gq", {linuxConsole}, "q"},
    {"3", everyTerminal, "3"},
    {"1", everyTerminal, "1"},
    {"2", everyTerminal, "2"},
    {"9", everyTerminal, "9"},
    {"7", everyTerminal, "7"},
    {"8", everyTerminal, "8"},
    {"+", everyTerminal, "+"},
    {"-", everyTerminal, "-"},
    {"s", everyTerminal, "s"},
    {"S", everyTerminal, "S"},
    {"/", everyTerminal, "/"},
    {"\\", everyTerminal, "\\"},
    {"n", everyTerminal, "n"},
    {"f", everyTerminal, "f"},
    {"b", everyTerminal, "b"},
    {"x", everyTerminal, "x"},
    {"X", everyTerminal, "X"},
    {" ", everyTerminal, " "},
    {"\x7f", everyTerminal, "\b"}, // Backspace
    {"\b", everyTerminal, "\b"},
    {"\t", everyTerminal, "\t"},
    {"\x1b[Z", {xterm, screen, tmux, rxvt}, "\0\x0f"s}, // Shift+Tab
    {"\x1b\t", {linuxConsole}, "\0\x0f"s},
    {"\x01", everyTerminal, "\x01"},           // Ctrl+A
    {"\x1a", everyTerminal, "\x1a"},           // Ctrl+Z
    {"\x1bq", everyTerminal, "\0\x10"s},       // Alt+Q
    {"\x1bp", everyTerminal, "\0\x19"s},       // Alt+P
    {{'\x1b', 'a'}, everyTerminal, "\0\x1e"s}, // Alt+A
    {"\x1bl", everyTerminal, "\0&"s},          // Alt+L
    {"\x1bz", everyTerminal, "\0,"s},          // Alt+Z
    {"\x1bM", everyTerminal, "\0\x32"s},       // Alt+Shift+M
    {"\x1bo", everyTerminal, "\0\x18"s},       // Alt+O
    {{'\x1b', '1', 'q'}, everyTerminal, "q"},  // Alt+1
    {"é", everyTerminal, "\x82"},
    {"É", everyTerminal, "\x90"},
    {"ñ", everyTerminal, "\xa4"},
    {"½", everyTerminal, "\xab"},
    {"░", everyTerminal, "\xb0"},
    {"\u00a0", everyTerminal, "\xff"},
    {"€q", everyTerminal, "q"}, // not in code page 437
    {"œq", everyTerminal, "q"},
    {"\x82q", everyTerminal, "q"},          // a stray UTF-8 continuation byte
    {"\x82", everyTerminal, "\x82", false}, // an 8-bit terminal sends the codes themselves
    {"\xe9", everyTerminal, "\xe9", false},
    {"\x9c", everyTerminal, "\x9c", false},
    {"\xff", everyTerminal, "\xff", false},
    {"q", everyTerminal, "q", false},
    {"\x1b[99~q", everyTerminal, "q"}, // unknown sequences
    {"\x1b[5zq", everyTerminal, "q"},
    {"\x1b[M !!q", everyTerminal, "q"},     // an X10 mouse report
    {"\x1b[<0;10;5Mq", everyTerminal, "q"}, // an SGR mouse report
    {"\x1b[?12;40Rq", everyTerminal, "q"},  // a cursor position report
    {"\x1b[?1;2cq", everyTerminal, "q"},    // a device attributes report
};

std::string describe(const std::string& bytes, const char* term, bool utf8) {
    std::string text = term;
    text += utf8 ? " utf-8:" : " 8-bit:";
    for (unsigned char byte : bytes) {
        text += " " + std::to_string(byte);
    }
    return text;
}

} // namespace

TEST(KeyDecoder, EachTerminalsSequenceGivesItsPcKey) {
    for (const KeyCase& c : keyCases) {
        for (const char* term : c.terms) {
            SCOPED_TRACE(describe(c.bytes, term, c.utf8));
            const Decoded decoded = decodeWholeAndSplit(c.bytes, term, c.utf8);
            EXPECT_EQ(keysOf(decoded.whole), std::vector<KeyString>{c.expected});
            EXPECT_EQ(keysOf(decoded.split), std::vector<KeyString>{c.expected});
        }
    }
}

// The key strings that each entry gives, which the terminal sends once the program has
// switched its keypad on. The keys that an entry says nothing of are left to the table above.
TEST(KeyDecoder, EachEntrysKeyStringsGiveTheirPcKeys) {
    struct CapabilityKey {
        const char* capability;
        KeyString expected;
    };
    const CapabilityKey capabilityKeys[] = {
        {"kcuu1", "\0H"s}, {"kcud1", "\0P"s},    {"kcub1", "\0K"s},   {"kcuf1", "\0M"s},
        {"khome", "\0G"s}, {"kend", "\0O"s},     {"knp", "\0Q"s},     {"kpp", "\0I"s},
        {"kich1", "\0R"s}, {"kdch1", "\0S"s},    {"kf1", "\0;"s},     {"kf3", "\0="s},
        {"kf10", "\0D"s},  {"kf11", "\0\x85"s},  {"kf12", "\0\x86"s}, {"kcbt", "\0\x0f"s},
        {"kbs", "\b"},     {"kent", "\r"},       {"kEND5", "\0u"s},   {"kNXT5", "\0v"s},
        {"kHOM5", "\0w"s}, {"kPRV5", "\0\x84"s}, {"kLFT5", "\0s"s},   {"kRIT5", "\0t"s},
    };
    for (const char* term : everyTerminal) {
        int checked = 0;
        for (const CapabilityKey& key : capabilityKeys) {
            const std::string bytes = capabilityOf(term, key.capability);
            if (bytes.empty()) {
                continue;
            }
            SCOPED_TRACE(std::string(key.capability) + " of " + describe(bytes, term, true));
            const Decoded decoded = decodeWholeAndSplit(bytes, term, true);
            EXPECT_EQ(keysOf(decoded.whole), std::vector<KeyString>{key.expected});
            EXPECT_EQ(keysOf(decoded.split), std::vector<KeyString>{key.expected});
            ++checked;
        }
        // Every entry names at least its cursor keys, Home, End and the page keys.
        EXPECT_GE(checked, 8) << term;
    }
}

struct MalformedCase {
    const char* name;
    std::string bytes;
    std::vector<KeyString> expected;
    bool utf8 = true;
};

// Sequences that no key sends, or that are cut short, are dropped whole: none of their
// bytes may come out as a key of its own. Each case ends in a typed "q".
const MalformedCase malformedCases[] = {
    {"seventeen parameters", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17Aq", {"q"}},
    {"three parameters before a cursor final", "\x1b[1;5;1Aq", {"q"}},
    {"a number past any long", "\x1b[18446744073709551516;5uq", {"q"}},
    {"a number past any long before ~", "\x1b[99999999999999999999~q", {"q"}},
    {"four hundred digits", "\x1b[" + std::string(400, '1') + "~q", {"q"}},
    {"three hundred separators", "\x1b[" + std::string(300, ';') + "5~q", {"q"}},
    {"parameters past what the decoder holds", "\x1b[" + std::string(3000, '1') + "~q", {"q"}},
    {"a string past what the decoder holds", "\x1b]" + std::string(3000, 'b') + "\aq", {"q"}},
    {"an intermediate before a cursor final", "\x1b[ Aq", {"q"}},
    {"an intermediate after a parameter", "\x1b[1 Dq", {"q"}},
    {"an intermediate without a parameter", "\x1b[$Aq", {"q"}},
    {"a parameter after an intermediate", "\x1b[ 6~q", {"q"}},
    {"a private marker before Home", "\x1b[?Hq", {"q"}},
    {"a private marker before a modified Right", "\x1b[>1;2Cq", {"q"}},
    {"a private marker before Shift+Tab", "\x1b[=Zq", {"q"}},
    {"a marker after a parameter", "\x1b[1?Hq", {"q"}},
    {"a private marker before ~", "\x1b[?~q", {"q"}},
    {"sub-parameters", "\x1b[1:2uq", {"q"}},
    {"a sub-parameter in a modifier", "\x1b[1;5:3Aq", {"q"}},
    {"~ without a number", "\x1b[~q", {"q"}},
    {"~ after an empty number", "\x1b[;5~q", {"q"}},
    {"a character code sequence without a code", "\x1b[;5uq", {"q"}},
    {"a character code sequence without anything", "\x1b[uq", {"q"}},
    {"a character code of 0", "\x1b[0uq", {"q"}},
    {"a modifier of 0", "\x1b[1;0Aq", {"q"}},
    {"a control byte inside goes with the sequence", "\x1b[1;\r5Fq", {"q"}},
    {"a UTF-8 character inside goes with the sequence", "\x1b[1\xc3\xa9~q", {"q"}},
    {"an Escape cuts a sequence short", "\x1b[5\x1b[6~q", {"\0Q"s, "q"}},
    {"an Escape cuts a modified key short", "\x1b[1;\x1bOAq", {"\0H"s, "q"}},
    {"an Escape cuts an SS3 sequence short", "\x1bO5\x1b[Bq", {"\0P"s, "q"}},
    {"an SS3 sequence with parameters", "\x1bO5Pq", {"q"}},
    {"an SS3 sequence that no key sends", "\x1bOzq", {"q"}},
    {"an X10 mouse report of any bytes", "\x1b[M\x1b[Aq", {"q"}},
    {"an OSC string ended by BEL", "\x1b]11;rgb:0000/0000/0000\aq", {"q"}},
    {"an OSC string ended by ST", "\x1b]11;rgb:ffff/ffff/ffff\x1b\\q", {"q"}},
    {"a DCS string", "\x1bP1$r0m\x1b\\q", {"q"}},
    {"an APC string", "\x1b_Gi=1;OK\x1b\\q", {"q"}},
    {"an Escape cuts a string short", "\x1b]11;rgb:00\x1b[Bq", {"\0P"s, "q"}},
    {"a key that has no PC form after an Escape", "\x1b\x1b[1;5Aq", {"q"}},
    {"an unknown sequence after an Escape is no Escape key", "\x1b\x1b[99~q", {"q"}},
    {"Escapes before a long parameter list",
     "\x1b\x1b\x1b[" + std::string(150, '0') + "~q",
     {"\x1b", "q"}},
    // rxvt's Shift+F11, ESC [ 23 $, has no PC form; the A typed after it stays a key.
    {"a numbered key ended by $", "\x1b[23$Aq", {"A", "q"}},
    // In UTF-8 the 8-bit introducers are stray bytes, and what follows them is typed text.
    {"0x9b from a UTF-8 terminal",
     "\x9b"
     "6~q",
     {"6", "~", "q"}},
    {"0x9b with parameters from an 8-bit terminal", "\x9b?1;2cq", {"q"}, false},
    {"0x9b cuts a sequence short in 8 bits",
     "\x1b[5\x9b"
     "6~q",
     {"\0Q"s, "q"},
     false},
    {"Alt with an 8-bit CSI sequence",
     "\x1b\x9b"
     "21~\x1b\x1b\x9b"
     "20~q",
     {"\0q"s, "\0p"s, "q"},
     false},
    {"0x8f cuts a sequence short in 8 bits",
     "\x1b[1;\x8f"
     "Aq",
     {"\0H"s, "q"},
     false},
    {"a stray UTF-8 lead byte", "\xc3(q", {"(", "q"}},
    {"an overlong UTF-8 form", "\xc0\xafq", {"q"}},
    {"a UTF-8 surrogate", "\xed\xa0\x80q", {"q"}},
    {"a NUL byte", "\0q"s, {"q"}},
};

TEST(KeyDecoder, MalformedSequencesAreDroppedWhole) {
    for (const MalformedCase& c : malformedCases) {
        for (const char* term : everyTerminal) {
            SCOPED_TRACE(std::string(c.name) + " " + term);
            const Decoded decoded = decodeWholeAndSplit(c.bytes, term, c.utf8);
            EXPECT_EQ(keysOf(decoded.whole), c.expected);
            EXPECT_EQ(keysOf(decoded.split), c.expected);
        }
    }
}

// The sequences that crashed the former key library, from its fuzzing, decode to keys of
// the right shape in both terminal modes.
TEST(KeyDecoder, InputsThatCrashedTheFormerLibraryGiveOnlyTheirKeys) {
    struct Case {
        std::string bytes;
        const char* term;
        std::vector<KeyString> expected;
    };
    const Case cases[] = {
        {"OA^\x04\r\x06\a\b\t\xf9\xf4\xf3\x9b'\x9bR\x9b\x9b\x9b\x9b\x14\x15\x05\x1b"s,
         linuxConsole,
         {"O", "A", "^", "\x04", "\r", "\x06", "\a", "\b", "\t", "'", "R", "\x14", "\x15", "\x05",
          "\x1b"}},
        {"B7\x1b[27;\x0c\x01\x1b;\x1b;;5~\xc3"s, xterm, {"B", "7", ";", "5", "~"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.bytes, c.term, true));
        KeyDecoder decoder = decoderFor(c.term);
        decoder.push(c.bytes);
        std::vector<KeyString> keys = drain(decoder);
        while (decoder.waiting()) {
            const InputEvent forced = decoder.force();
            if (const KeyString* key = std::get_if<KeyString>(&forced)) {
                keys.push_back(*key);
            }
            for (const KeyString& key : drain(decoder)) {
                keys.push_back(key);
            }
        }
        EXPECT_EQ(keys, c.expected);
    }
}

// Code page 437 shows glyphs for the control codes, and a typed character was the key of its
// code: a typed arrow was Escape and left the reader, a typed note was Enter. Those codes,
// 1 to 31 and 127, are no key when they come as characters.
TEST(KeyDecoder, TypedArrowQuitAndTypedNoteTurnedThePage) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"left arrow, code 27", "←q"},
        {"quaver, code 13", "♪q"},
        {"smiling face, code 1", "☺q"},
        {"bullet, code 7", "•q"},
        {"up triangle, code 30", "▲q"},
        {"house, code 127", "⌂q"},
        {"left arrow by its number", "\x1b[8592uq"},
        {"left arrow by its number with Shift", "\x1b[27;2;8592~q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectWholeAndSplit(c.bytes, xterm, true, {"q"s});
    }
}

TEST(KeyDecoder, LoneEscapeWaitsThenComesOutWhenForced) {
    for (const char* term : everyTerminal) {
        SCOPED_TRACE(term);
        KeyDecoder decoder = decoderFor(term);
        decoder.push("\x1b");
        EXPECT_EQ(decoder.next(), InputEvent{});
        EXPECT_TRUE(decoder.waiting());
        EXPECT_GT(decoder.waitTime(), 0);
        EXPECT_EQ(decoder.force(), InputEvent{"\x1b"s});
        EXPECT_EQ(decoder.next(), InputEvent{});
        EXPECT_FALSE(decoder.waiting());
    }
}

TEST(KeyDecoder, EscapeFollowedInTimeIsOneKey) {
    struct Case {
        const char* rest;
        std::vector<KeyString> expected;
    };
    const Case cases[] = {
        {"[B", {"\0P"s}},  // Down
        {"OR", {"\0="s}},  // F3
        {"[6~", {"\0Q"s}}, // Page Down
        {"x", {"\0-"s}},   // Alt+X
        {"Od", {"\0s"s}},  // rxvt's Ctrl+Left
        {"Oz", {}},        // an SS3 sequence that no key sends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        KeyDecoder decoder = decoderFor(rxvt);
        decoder.push("\x1b");
        EXPECT_EQ(decoder.next(), InputEvent{});
        EXPECT_TRUE(decoder.waiting());
        decoder.push(c.rest);
        EXPECT_EQ(drain(decoder), c.expected);
        EXPECT_FALSE(decoder.waiting());
    }
}

// A start that the wait does not complete is taken for what it is, and what follows it
// later is read on its own.
TEST(KeyDecoder, ForcedSequenceStartsLeaveTheNextKeyAlone) {
    struct Case {
        std::string start;
        std::vector<KeyString> beforeTheWait;
        KeyString forced;
    };
    const Case cases[] = {
        {"\x1bO", {}, "\0\x18"s},           // Alt+Shift+O, which could have been rxvt's ESC O d
        {"\x1bO\x1b", {"\0\x18"s}, "\x1b"}, // Alt+Shift+O, then Escape
        {"\x1b[", {}, ""},                  // Alt+[, which the PC keyboard does not have
        {"\x1b[[", {}, ""},                 // the Linux console's function key prefix
        {"\x1b[1;5", {}, ""},               // a modified key cut short
        {"\x1b\x1b", {}, "\x1b"},           // Escape twice
        {"\x1bP", {}, "\0\x19"s},           // Alt+Shift+P, which could begin a DCS string
        {"\x1b]11;rgb:0", {}, ""},          // an OSC string cut short
        {"\xc3", {}, ""},                   // half a UTF-8 character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        KeyDecoder decoder = decoderFor(linuxConsole);
        decoder.push(c.start);
        EXPECT_EQ(drain(decoder), c.beforeTheWait);
        EXPECT_TRUE(decoder.waiting());
        const InputEvent forced = decoder.force();
        EXPECT_EQ(forced, c.forced.empty() ? InputEvent{} : InputEvent{c.forced});
        EXPECT_FALSE(decoder.waiting());
        decoder.push("d");
        EXPECT_EQ(drain(decoder), std::vector<KeyString>{"d"});
    }
}

// Past the longest sequence that the decoder holds, it skipped to the next final byte, BEL or
// Escape however long the line stayed quiet: the keys typed after it were taken for the
// sequence's end. After the wait, what follows is read on its own, as after a short one.
TEST(KeyDecoder, UnendedSequenceLongerThanTheDecoderHoldsAteTheKeysTypedAfterIt) {
    struct Case {
        const char* name;
        std::string start;
        char filler;
    };
    const Case cases[] = {
        {"OSC", "\x1b]", 'a'},
        {"DCS", "\x1bP", 'a'},
        {"APC", "\x1b_", 'a'},
        {"CSI", "\x1b[", '1'},
    };
    for (const Case& c : cases) {
        for (const std::size_t length :
             {std::size_t{1025}, std::size_t{4097}, std::size_t{10'000'000}}) {
            SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(length) + " bytes");
            std::string bytes = c.start;
            bytes.resize(length, c.filler);
            KeyDecoder decoder = decoderFor(xterm);
            // In reads of a terminal's size.
            for (std::size_t at = 0; at < bytes.size(); at += 4096) {
                decoder.push(std::string_view(bytes).substr(at, 4096));
                EXPECT_EQ(drain(decoder), std::vector<KeyString>{});
            }
            EXPECT_TRUE(decoder.waiting());
            EXPECT_EQ(afterPause(decoder, decoder.waitTime()), std::vector<InputEvent>{});
            std::vector<KeyString> keys;
            for (const char* typed : {"d", "x", "\r"}) {
                decoder.push(typed);
                for (const KeyString& key : drain(decoder)) {
                    keys.push_back(key);
                }
            }
            EXPECT_EQ(keys, (std::vector<KeyString>{"d", "x", "\r"}));
            EXPECT_FALSE(decoder.waiting());
        }
    }
}

TEST(KeyDecoder, KeepsEveryKeyOfALongPaste) {
    // Padding of every length around the size of a read puts the Page Down sequence across
    // the end of each read at each of its bytes.
    for (std::size_t padding = 4090; padding < 4100; ++padding) {
        SCOPED_TRACE(padding);
        std::string typed;
        for (std::size_t i = 0; i < padding; ++i) {
            typed += static_cast<char>('a' + i % 26);
        }
        const std::string bytes = typed + "\x1b[6~" + typed;
        KeyDecoder decoder = decoderFor(xterm);
        std::string decoded;
        for (std::size_t at = 0; at < bytes.size(); at += 4096) {
            decoder.push(std::string_view(bytes).substr(at, 4096));
            for (const KeyString& key : drain(decoder)) {
                decoded += key;
            }
        }
        EXPECT_EQ(decoded, typed + "\0Q"s + typed);
        EXPECT_FALSE(decoder.waiting());
    }
}

TEST(KeyDecoder, WithoutATerminfoEntryTheCommonSequencesStillRead) {
    KeyDecoder decoder(-1, TerminfoKeys{}, true);
    decoder.push("\x1b[6~\x1bOA\x1b[1;5F\x1b[4~\x7f\x1b[[B\x1b[8^");
    EXPECT_EQ(drain(decoder),
              (std::vector<KeyString>{"\0Q"s, "\0H"s, "\0u"s, "\0O"s, "\b", "\0<"s, "\0u"s}));
}

// The entry's key strings come before what the bytes would mean by themselves: vt52 sends
// ESC A for Up, which is Alt+Shift+A elsewhere, and ESC P for F1, which begins a DCS string.
TEST(KeyDecoder, TheEntrysKeyStringsComeFirst) {
    struct Case {
        const char* term;
        std::string bytes;
        std::vector<KeyString> expected;
    };
    const Case cases[] = {
        {"vt52",
         "\x1b"
         "A",
         {"\0H"s}},
        {xterm,
         "\x1b"
         "A",
         {"\0\x1e"s}},
        {linuxConsole, "\x1b\t", {"\0\x0f"s}}, // Shift+Tab
        {xterm, "\x1b\t", {}},                 // Alt+Tab
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.bytes, c.term, true));
        expectWholeAndSplit(c.bytes, c.term, true, keyEvents(c.expected));
    }
    KeyDecoder vt52 = decoderFor("vt52");
    vt52.push("\x1bP");
    EXPECT_EQ(drain(vt52), std::vector<KeyString>{});
    EXPECT_TRUE(vt52.waiting());
    EXPECT_EQ(vt52.force(), InputEvent{"\0;"s});
}

// The function keys above F12 come from the sequences alone: xterm's entry names Shift+F1
// F13, which the VT220's numbering gives to Shift+F3.
TEST(TerminfoKeys, LeaveOutTheFunctionKeysAboveF12) {
    const TerminfoKeys& keys = terminfoKeysOf(xterm);
    EXPECT_EQ(keys.find("\x1bOP"), terminal::functionKey(1));
    EXPECT_EQ(keys.find("\x1b[24~"), terminal::functionKey(12));
    EXPECT_EQ(keys.find("\x1b[1;2P"), std::nullopt);
    EXPECT_EQ(keys.find("\x1bO"), std::nullopt);
    EXPECT_EQ(TerminfoKeys{}.find("\x1bOP"), std::nullopt);
}

TEST(KeyDecoder, ReadsWhatAPipeBringsAndReportsItsEnd) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
    KeyDecoder decoder(ends[0], terminfoKeysOf(xterm), true);

    EXPECT_TRUE(decoder.readAvailable()); // nothing sent yet
    EXPECT_EQ(decoder.next(), InputEvent{});
    ASSERT_EQ(write(ends[1], "\x1b[6~q", 5), 5);
    EXPECT_TRUE(decoder.readAvailable());
    EXPECT_EQ(drain(decoder), (std::vector<KeyString>{"\0Q"s, "q"}));

    close(ends[1]);
    EXPECT_FALSE(decoder.readAvailable());
    close(ends[0]);
}

TEST(KeyDecoder, ReadErrorMeansTheTerminalHasGone) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    KeyDecoder decoder(ends[1], terminfoKeysOf(xterm), true); // reading a pipe's write end fails
    EXPECT_FALSE(decoder.readAvailable());
    close(ends[0]);
    close(ends[1]);
}

// Whatever arrives, the viewer gets nothing but well-formed key strings: one character
// other than NUL, or NUL and a scan code.
TEST(KeyDecoder, AnyBytesGiveOnlyWellFormedKeyStrings) {
    const std::string alphabet =
        "\x1b[O;0123456789~^$@ABCDHFPQRSabcdMqxz\x7f\x08\r\t\x80\x9b\xc3\xa9\xe2<]\a\\";
    for (bool utf8 : {true, false}) {
        for (const char* term : everyTerminal) {
            SCOPED_TRACE(term);
            KeyDecoder decoder = decoderFor(term, utf8);
            unsigned state = 12345;
            for (int round = 0; round < 2000; ++round) {
                std::string bytes;
                for (int i = 0; i < 7; ++i) {
                    state = state * 1103515245 + 12345;
                    bytes += alphabet[(state >> 16) % alphabet.size()];
                }
                decoder.push(bytes);
                for (InputEvent event = decoder.next();
                     !std::holds_alternative<std::monostate>(event) || decoder.waiting();
                     event = decoder.next()) {
                    if (std::holds_alternative<std::monostate>(event)) {
                        event = decoder.force();
                    }
                    if (const KeyString* key = std::get_if<KeyString>(&event)) {
                        const bool wellFormed =
                            key->size() == 1
                                ? (*key)[0] != '\0'
                                : key->size() == 2 && (*key)[0] == '\0' && (*key)[1] != '\0';
                        ASSERT_TRUE(wellFormed) << "after round " << round;
                    }
                }
            }
        }
    }
}

} // namespace decoderTests

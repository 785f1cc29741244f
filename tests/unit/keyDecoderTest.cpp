#include "terminal/keyDecoder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace std::string_literals;

namespace {

const char* const xterm = "xterm-256color";
const char* const screen = "screen-256color";
const char* const tmux = "tmux-256color";
const char* const rxvt = "rxvt-unicode-256color";
const char* const linuxConsole = "linux";
const std::vector<const char*> everyTerminal{xterm, screen, tmux, rxvt, linuxConsole};
const std::vector<const char*> modifierTerminals{xterm, screen, tmux};
const std::vector<const char*> keypadTerminals{xterm, tmux, rxvt, linuxConsole};

// Every key that the decoder gives for what has been pushed so far.
std::vector<KeyString> drain(KeyDecoder& decoder) {
    std::vector<KeyString> keys;
    for (KeyString key = decoder.next(); !key.empty(); key = decoder.next()) {
        keys.push_back(key);
    }
    return keys;
}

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
    {"\x1b[H", {xterm}, "\0G"s}, // Home
    {"\x1bOH", {xterm}, "\0G"s},
    {"\x1b[1~", {screen, tmux, linuxConsole}, "\0G"s},
    {"\x1b[7~", {rxvt}, "\0G"s},
    {"\x1b[F", {xterm}, "\0O"s}, // End
    {"\x1bOF", {xterm}, "\0O"s},
    {"\x1b[4~", {screen, tmux, linuxConsole}, "\0O"s},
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
    {"\x1bObq", {rxvt}, "q"},                  // Ctrl+Down
    {"\x1bOP", {xterm, screen, tmux}, "\0;"s}, // F1
    {"\x1b[11~", {rxvt}, "\0;"s},
    {"\x1b[[A", {linuxConsole}, "\0;"s},
    {"\x1bOR", {xterm, screen, tmux}, "\0="s}, // F3
    {"\x1b[13~", {rxvt}, "\0="s},
    {"\x1b[[C", {linuxConsole}, "\0="s},
    {"\x1b[[E", {linuxConsole}, "\0?"s},        // F5
    {"\x1b[[B", everyTerminal, "\0<"s},         // F2 under a TERM that does not know it
    {"\x1b[21~", everyTerminal, "\0D"s},        // F10
    {"\x1b[23~", everyTerminal, "\0\x85"s},     // F11
    {"\x1b[24~", everyTerminal, "\0\x86"s},     // F12
    {"\x1b[1;2P", {xterm, tmux}, "\0T"s},       // Shift+F1
    {"\x1b[25~", {rxvt, linuxConsole}, "\0V"s}, // Shift+F3
    {"\x1b[34~", {rxvt, linuxConsole}, "\0]"s}, // Shift+F10
    {"\x1b[1;5P", {xterm, tmux}, "\0^"s},       // Ctrl+F1
    {"\x1b[11^", {rxvt}, "\0^"s},
    {"\x1b[21;5~", {xterm, tmux}, "\0g"s}, // Ctrl+F10
    {"\x1b[21^", {rxvt}, "\0g"s},
    {"\x1b[1;3R", {xterm, tmux}, "\0j"s},      // Alt+F3
    {"\x1b[20;3~", modifierTerminals, "\0p"s}, // Alt+F9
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
    {"⌂", everyTerminal, "\x7f"},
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

std::string describe(const KeyCase& c, const char* term) {
    std::string text = term;
    text += c.utf8 ? " utf-8:" : " 8-bit:";
    for (unsigned char byte : c.bytes) {
        text += " " + std::to_string(byte);
    }
    return text;
}

// The bytes give exactly the one key, pushed all at once and pushed one byte at a time as a
// slow line delivers them.
void expectWholeAndSplit(const std::string& bytes, const char* term, bool utf8,
                         const KeyString& expected) {
    KeyDecoder whole(-1, term, utf8);
    whole.push(bytes);
    EXPECT_EQ(drain(whole), std::vector<KeyString>{expected});
    EXPECT_FALSE(whole.waiting());

    KeyDecoder split(-1, term, utf8);
    std::vector<KeyString> keys;
    for (char byte : bytes) {
        split.push(std::string(1, byte));
        for (const KeyString& key : drain(split)) {
            keys.push_back(key);
        }
    }
    EXPECT_EQ(keys, std::vector<KeyString>{expected});
    EXPECT_FALSE(split.waiting());
}

} // namespace

TEST(KeyDecoder, EachTerminalsSequenceGivesItsPcKey) {
    for (const KeyCase& c : keyCases) {
        for (const char* term : c.terms) {
            SCOPED_TRACE(describe(c, term));
            expectWholeAndSplit(c.bytes, term, c.utf8, c.expected);
        }
    }
}

// libtermkey itself crashed on these: a CSI sequence with an intermediate byte that ends in
// a cursor or function key letter, as when rxvt's Shift+F11 (ESC [ 23 $) is followed in time
// by a typed A.
TEST(KeyDecoder, IntermediateByteSequencesDoNotCrashTheLibrary) {
    const std::string sequences[] = {
        "\x1b[23$A",    "\x1b[$A",   "\x1b[1 D",
        "\x1b[?1$R",    "\x1b[>1$P", "\x1b[1$\x01Z",
        "\x1b\x1b[5$H", "\x9b$B",    {'\x9b', '2', '$', '\x1b', 'C'},
    };
    for (const std::string& sequence : sequences) {
        for (bool utf8 : {true, false}) {
            SCOPED_TRACE(sequence);
            expectWholeAndSplit(sequence + "q", xterm, utf8, "q");
        }
    }
}

// libtermkey takes the first parameter of CSI ... u for a character code and looks codes
// below 32 up in its table of control keys without checking for a negative one: a missing
// code reads as -1 (as whatever its stack holds when there is no parameter at all), and
// one too long for a long wraps round to a negative, which reads far outside the table.
TEST(KeyDecoder, CharacterCodeSequenceWithoutAUsableCodeDoesNotCrashTheLibrary) {
    const std::string sequences[] = {
        "\x1b[;u",
        "\x1b[;5u",
        "\x1b[u",
        "\x9b;u",
        "\x1b[\x01u",
        "\x1b[18446744073709551516u",
        "\x1b[18446744073709551516;5u",
        "\x1b[9223372036854775808u",
        "\x1b[5\x9b;u",
    };
    for (const std::string& sequence : sequences) {
        for (bool utf8 : {true, false}) {
            SCOPED_TRACE(sequence);
            expectWholeAndSplit(sequence + "q", xterm, utf8, "q");
        }
    }
    // A code that the library can look up still gives its key.
    expectWholeAndSplit("\x1b[97;5u", xterm, true, "\x01");
}

// libtermkey takes the first parameter of CSI ... ~ for a function key number and reads it
// from its uninitialised stack when the sequence has none, which can turn into any key.
TEST(KeyDecoder, FunctionKeySequenceWithoutAParameterReadsNoUninitialisedNumber) {
    const std::string sequences[] = {
        "\x1b[~", "\x9b~", "\x1b[?~", "\x1b[$~", "\x1b[ 6~", "\x1b\x1b[~", "\x1b[5\x9b~",
    };
    for (const std::string& sequence : sequences) {
        for (bool utf8 : {true, false}) {
            for (const char* term : everyTerminal) {
                SCOPED_TRACE(sequence + " " + term);
                expectWholeAndSplit(sequence + "q", term, utf8, "q");
            }
        }
    }
}

TEST(KeyDecoder, LoneEscapeWaitsThenComesOutWhenForced) {
    for (const char* term : everyTerminal) {
        SCOPED_TRACE(term);
        KeyDecoder decoder(-1, term, true);
        decoder.push("\x1b");
        EXPECT_EQ(decoder.next(), "");
        EXPECT_TRUE(decoder.waiting());
        EXPECT_GT(decoder.waitTime(), 0);
        EXPECT_EQ(decoder.force(), "\x1b");
        EXPECT_EQ(decoder.next(), "");
        EXPECT_FALSE(decoder.waiting());
    }
}

TEST(KeyDecoder, EscapeFollowedInTimeIsOneKey) {
    struct Case {
        const char* rest;
        std::vector<KeyString> expected;
    };
    const Case cases[] = {
        {"[B", {"\0P"s}},         // Down
        {"OR", {"\0="s}},         // F3
        {"[6~", {"\0Q"s}},        // Page Down
        {"x", {"\0-"s}},          // Alt+X
        {"Od", {"\0s"s}},         // rxvt's Ctrl+Left
        {"Oz", {"\0\x18"s, "z"}}, // Alt+Shift+O, then z
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        KeyDecoder decoder(-1, rxvt, true);
        decoder.push("\x1b");
        EXPECT_EQ(decoder.next(), "");
        EXPECT_TRUE(decoder.waiting());
        decoder.push(c.rest);
        EXPECT_EQ(drain(decoder), c.expected);
        EXPECT_FALSE(decoder.waiting());
    }
}

// A sequence start that the wait does not complete is taken for what it is, one forced
// key at a time, and what follows it later is read on its own.
TEST(KeyDecoder, ForcedSequenceStartsLeaveTheNextKeyAlone) {
    struct Case {
        const char* start;
        std::vector<KeyString> forcedKeys;
    };
    const Case cases[] = {
        {"\x1bO", {"\0\x18"s}},             // Alt+Shift+O, which could have been rxvt's ESC O d
        {"\x1bO\x1b", {"\0\x18"s, "\x1b"}}, // Alt+Shift+O, then Escape
        {"\x1b[[", {""}},                   // the Linux console's function key prefix
        {"\x1b\x1b", {"\x1b"}},             // Escape twice
        {"\xc3", {""}},                     // half a UTF-8 character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        KeyDecoder decoder(-1, linuxConsole, true);
        decoder.push(c.start);
        for (const KeyString& forced : c.forcedKeys) {
            EXPECT_EQ(decoder.next(), "");
            EXPECT_TRUE(decoder.waiting());
            EXPECT_EQ(decoder.force(), forced);
        }
        EXPECT_EQ(decoder.next(), "");
        EXPECT_FALSE(decoder.waiting());
        decoder.push("d");
        EXPECT_EQ(drain(decoder), std::vector<KeyString>{"d"});
    }
}

TEST(KeyDecoder, KeepsEveryKeyOfAPasteLongerThanTheLibraryBuffer) {
    // Padding of every length from below half the library's buffer, which is as much as it
    // is handed at a time, to past its end puts the Page Down sequence across each of those
    // bounds at each of its bytes.
    for (std::size_t padding = 120; padding < 270; ++padding) {
        SCOPED_TRACE(padding);
        std::string typed;
        for (std::size_t i = 0; i < padding; ++i) {
            typed += static_cast<char>('a' + i % 26);
        }
        KeyDecoder decoder(-1, xterm, true);
        decoder.push(typed + "\x1b[6~" + typed);
        std::string decoded;
        for (const KeyString& key : drain(decoder)) {
            decoded += key;
        }
        EXPECT_EQ(decoded, typed + "\0Q"s + typed);
        EXPECT_FALSE(decoder.waiting());
    }
}

// libtermkey moves its buffer down once it has read past the middle of it. It did so while it
// looked beneath two or more Escapes for the end of a sequence that had begun past the
// middle and not ended, and then stepped back out to before the start of its buffer: the
// bytes handed over next were copied from outside it. Each case puts the letters and the
// Escapes so that the sequence begins past the middle; its parameters run on past the end
// of the library's buffer, and the forced sequence start must leave them and the "q" alone.
TEST(KeyDecoder, UnfinishedSequenceBehindEscapesPastTheLibrarysMiddleKeepsItsBufferWhole) {
    struct Case {
        std::size_t letters;
        std::size_t escapes;
    };
    const Case cases[] = {{127, 2}, {126, 3}, {120, 9}, {104, 39}};
    const std::string parameters(150, '0');
    for (const Case& c : cases) {
        for (const std::string introducer : {"\x9b", "\x1b["}) {
            for (bool utf8 : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << c.letters << " letters, " << c.escapes << " Escapes, "
                             << introducer.size() << "-byte introducer, utf8 " << utf8);
                const std::string typed(c.letters, 'a');
                KeyDecoder decoder(-1, xterm, utf8);
                decoder.push(typed + std::string(c.escapes, '\x1b') + introducer + parameters +
                             "q");
                std::string decoded;
                for (const KeyString& key : drain(decoder)) {
                    decoded += key;
                }
                while (decoder.waiting()) {
                    decoded += decoder.force();
                    for (const KeyString& key : drain(decoder)) {
                        decoded += key;
                    }
                }
                EXPECT_EQ(decoded, typed + parameters + "q");
            }
        }
    }
}

TEST(KeyDecoder, UnknownTerminalStillReadsTheCommonSequences) {
    const char* const terms[] = {nullptr, "", "no-such-terminal"};
    for (const char* term : terms) {
        SCOPED_TRACE(term == nullptr ? "no TERM" : term);
        KeyDecoder decoder(-1, term, true);
        decoder.push("\x1b[6~\x1bOA\x1b[1;5F\x1b[4~\x7f");
        EXPECT_EQ(drain(decoder), (std::vector<KeyString>{"\0Q"s, "\0H"s, "\0u"s, "\0O"s, "\b"}));
    }
}

TEST(KeyDecoder, ReadsWhatAPipeBringsAndReportsItsEnd) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
    KeyDecoder decoder(ends[0], xterm, true);

    EXPECT_TRUE(decoder.readAvailable()); // nothing sent yet
    EXPECT_EQ(decoder.next(), "");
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
    KeyDecoder decoder(ends[1], xterm, true); // reading a pipe's write end fails
    EXPECT_FALSE(decoder.readAvailable());
    close(ends[0]);
    close(ends[1]);
}

// Whatever arrives, the viewer gets nothing but well-formed key strings: one character
// other than NUL, or NUL and a scan code.
TEST(KeyDecoder, AnyBytesGiveOnlyWellFormedKeyStrings) {
    const std::string alphabet =
        "\x1b[O;0123456789~^$@ABCDHFPQRSabcdMqxz\x7f\x08\r\t\x80\x9b\xc3\xa9\xe2";
    for (bool utf8 : {true, false}) {
        for (const char* term : everyTerminal) {
            SCOPED_TRACE(term);
            KeyDecoder decoder(-1, term, utf8);
            unsigned state = 12345;
            for (int round = 0; round < 2000; ++round) {
                std::string bytes;
                for (int i = 0; i < 7; ++i) {
                    state = state * 1103515245 + 12345;
                    bytes += alphabet[(state >> 16) % alphabet.size()];
                }
                decoder.push(bytes);
                for (KeyString key = decoder.next(); !key.empty() || decoder.waiting();
                     key = decoder.next()) {
                    if (key.empty()) {
                        key = decoder.force();
                    }
                    if (!key.empty()) {
                        const bool wellFormed =
                            key.size() == 1 ? key[0] != '\0' : key.size() == 2 && key[0] == '\0';
                        ASSERT_TRUE(wellFormed) << "after round " << round;
                    }
                }
            }
        }
    }
}

/*
 * Checks browserKeys::pcKeyOf, which turns a key's browser name, character and modifiers into the
 * string a PC program would read. The expected bytes are written out, so these tests need no other
 * key table. Ordinary keys give one byte, extended keys a NUL followed by a scan code, and keys
 * left to the browser an empty string.
 */
#include "web/browserKeys.h"

#include <gtest/gtest.h>

using namespace std::string_literals;
using namespace browserKeys::modifier;

namespace {

struct Case {
    std::string_view name;
    char32_t character;
    int modifiers;
    KeyString pcKey;
};

void expectPcKeys(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        // Names the failing row, since every case reports from the same line below.
        SCOPED_TRACE(std::string(c.name) + " with modifiers " + std::to_string(c.modifiers));
        EXPECT_EQ(browserKeys::pcKeyOf(c.name, c.character, c.modifiers), c.pcKey);
    }
}

} // namespace

// The character after the NUL is the scan code: F1 is 59, written as a semicolon, and End is 79,
// an O, which Ctrl turns into 117, a u. The s suffix is needed because a literal read as a C
// string would end at its leading NUL and look like a key that gives nothing.
TEST(BrowserKeys, NamedKeysGiveThePcScanCodes) {
    expectPcKeys({
        {"Enter", 0, 0, "\r"},
        {"Escape", 0, 0, "\x1b"},
        {"Tab", 0, 0, "\t"},
        {"Backspace", 0, 0, "\b"},
        {"F1", 0, 0, "\0;"s},
        {"F3", 0, 0, "\0="s},
        {"Home", 0, 0, "\0G"s},
        {"ArrowUp", 0, 0, "\0H"s},
        {"PageUp", 0, 0, "\0I"s},
        {"ArrowLeft", 0, 0, "\0K"s},
        {"ArrowRight", 0, 0, "\0M"s},
        {"End", 0, 0, "\0O"s},
        {"ArrowDown", 0, 0, "\0P"s},
        {"PageDown", 0, 0, "\0Q"s},
        {"Insert", 0, 0, "\0R"s},
        {"Delete", 0, 0, "\0S"s},
        {"End", 0, ctrl, "\0u"s},
        {"PageDown", 0, ctrl, "\0v"s},
        // Shift changes none of them, as on the PC.
        {"PageDown", 0, shift, "\0Q"s},
        {"End", 0, ctrl | shift, "\0u"s},
        {"Enter", 0, shift, "\r"},
    });
}

TEST(BrowserKeys, TypedCharactersGiveTheirCodePageCodes) {
    expectPcKeys({
        {"q", U'q', 0, "q"},
        {"Q", U'Q', shift, "Q"},
        {"7", U'7', 0, "7"},
        {" ", U' ', 0, " "},
        {"\\", U'\\', 0, "\\"},
        {"é", U'é', 0, "\x82"},
        {"½", U'½', shift, "\xab"},
        // AltGr, which some systems report as Ctrl and Alt, types characters.
        {"@", U'@', ctrl | alt | altGraph, "@"},
        {"ß", U'ß', altGraph, "\xe1"},
    });
}

// Matching is on the whole name, so a known name repeated twice gives nothing.
TEST(BrowserKeys, OtherKeysAreLeftToTheBrowser) {
    expectPcKeys({
        {"F2", 0, 0, ""},
        {"F5", 0, 0, ""},
        {"F12", 0, 0, ""},
        {"Tab", 0, shift, ""},
        {"PageUp", 0, ctrl, ""},
        {"Home", 0, alt, ""},
        {"ArrowLeft", 0, meta, ""},
        {"a", U'a', ctrl, ""},
        {"f", U'f', alt, ""},
        {"c", U'c', meta, ""},
        {"€", U'€', 0, ""},
        {"Dead", 0, 0, ""},
        {"Unidentified", 0, 0, ""},
        {"", 0, 0, ""},
        // A name that the page did not check is only compared, never trusted.
        {"PageDownPageDown", 0, 0, ""},
        {"x", 0x110000, 0, ""},
    });
}

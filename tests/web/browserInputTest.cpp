#include "web/browserInput.h"

#include <gtest/gtest.h>

#include <array>

using namespace std::string_literals;
using namespace browserInput::modifier;

namespace {

struct Case {
    std::string_view name;
    char32_t character;
    int modifiers;
    KeyString pcKey;
};

void expectPcKeys(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with modifiers " + std::to_string(c.modifiers));
        EXPECT_EQ(browserInput::pcKeyOf(c.name, c.character, c.modifiers), c.pcKey);
    }
}

} // namespace

TEST(BrowserInput, TypedCharactersGiveTheirCodePageCodes) {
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

// Code page 437 shows glyphs for the control codes, and a typed character was the key of its
// code: a typed arrow was Escape and left the reader, a typed note was Enter.
TEST(BrowserInput, TypedArrowQuitAndTypedNoteTurnedThePage) {
    expectPcKeys({
        {"←", U'←', 0, ""}, // code 27
        {"♪", U'♪', 0, ""}, // code 13
        {"☺", U'☺', 0, ""}, // code 1
        {"⌂", U'⌂', 0, ""}, // code 127
    });
}

TEST(BrowserInput, OtherKeysAreLeftToTheBrowser) {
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

TEST(BrowserInput, PastedTextTakesTheCodePageCodes) {
    struct PasteCase {
        std::u32string characters;
        std::string text;
    };
    const PasteCase cases[] = {
        {U"quotation", "quotation"},
        // Below 128 as it came, line breaks and tabs included.
        {U"a\tb\r\nc", "a\tb\r\nc"},
        {U"café ½", "caf\x82 \xab"},
        {U"☺", "\x01"},
        // NUL and what code page 437 lacks are left out.
        {U"a\0b"s, "ab"},
        {U"€uro", "uro"},
        {U"\U0001F600", ""},
        {U"", ""},
    };
    for (const PasteCase& c : cases) {
        EXPECT_EQ(browserInput::pastedText(c.characters), c.text);
    }
}

TEST(BrowserInput, MouseActionsOnTheScreenOnly) {
    using console::MouseAction;
    using console::MouseEvent;
    EXPECT_EQ(browserInput::mouseEventOf(0, 25, 18), (MouseEvent{MouseAction::click, 25, 18}));
    EXPECT_EQ(browserInput::mouseEventOf(1, 1, 1), (MouseEvent{MouseAction::wheelUp, 1, 1}));
    EXPECT_EQ(browserInput::mouseEventOf(2, 12, 80), (MouseEvent{MouseAction::wheelDown, 12, 80}));
    for (const auto& [action, row, column] :
         {std::array{3, 12, 40}, std::array{-1, 12, 40}, std::array{0, 0, 40},
          std::array{0, 26, 40}, std::array{0, 12, 0}, std::array{0, 12, 81}}) {
        EXPECT_EQ(browserInput::mouseEventOf(action, row, column), std::nullopt)
            << action << " at " << row << "," << column;
    }
}

/*
 * Turns each browser key name into a PC key with pcKeyOf and the matching terminal key with
 * pcKeyString, and expects the same string from both. The strings themselves are not written here,
 * so the test holds the two sides together without fixing what either sends.
 */
#include "terminal/input/pcKeyTable.h"
#include "web/browserInput.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace browserInput::modifier;

// The page and the terminal give a key the same PC form: each named key of the browser
// against the key that a terminal sends for it.
TEST(BrowserInput, NamedKeysGiveThePcKeysThatTheTerminalGives) {
    using terminal::functionKey;
    using terminal::KeyName;
    using terminal::namedKey;
    namespace terminalModifier = terminal::modifier;
    // The modifiers go with the browser's name and use its bits; the terminal key carries its own,
    // from terminalModifier. A row with shift therefore names a terminal key without it, which is
    // how the table states that shift is dropped.
    struct NamedCase {
        std::string_view name;
        int modifiers;
        terminal::TerminalKey terminalKey;
    };
    const NamedCase cases[] = {
        {"Enter", 0, namedKey(KeyName::enter)},
        {"Escape", 0, namedKey(KeyName::escape)},
        {"Tab", 0, namedKey(KeyName::tab)},
        {"Backspace", 0, namedKey(KeyName::backspace)},
        {"F1", 0, functionKey(1)},
        {"F3", 0, functionKey(3)},
        {"Home", 0, namedKey(KeyName::home)},
        {"ArrowUp", 0, namedKey(KeyName::up)},
        {"PageUp", 0, namedKey(KeyName::pageUp)},
        {"ArrowLeft", 0, namedKey(KeyName::left)},
        {"ArrowRight", 0, namedKey(KeyName::right)},
        {"End", 0, namedKey(KeyName::end)},
        {"ArrowDown", 0, namedKey(KeyName::down)},
        {"PageDown", 0, namedKey(KeyName::pageDown)},
        {"Insert", 0, namedKey(KeyName::insert)},
        {"Delete", 0, namedKey(KeyName::deleteKey)},
        {"End", ctrl, namedKey(KeyName::end, terminalModifier::ctrl)},
        {"PageDown", ctrl, namedKey(KeyName::pageDown, terminalModifier::ctrl)},
        // Shift changes none of them, as on the PC.
        {"PageDown", shift, namedKey(KeyName::pageDown)},
        {"End", ctrl | shift, namedKey(KeyName::end, terminalModifier::ctrl)},
        {"Enter", shift, namedKey(KeyName::enter)},
    };
    for (const NamedCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with modifiers " + std::to_string(c.modifiers));
        const KeyString fromTerminal = terminal::pcKeyTable::pcKeyString(c.terminalKey);
        // Two empty strings would compare equal, so a key unknown to both sides would pass without
        // this check.
        ASSERT_FALSE(fromTerminal.empty());
        // The character is 0 because a named key types none, so the name alone must decide.
        EXPECT_EQ(browserInput::pcKeyOf(c.name, 0, c.modifiers), fromTerminal);
    }
}

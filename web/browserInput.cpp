#include "web/browserInput.h"

#include "codepage/cp437.h"
#include "console/pcKeys.h"
#include "console/screen.h"

#include <array>
#include <cstdint>
#include <optional>

namespace browserInput {
namespace {

struct NamedKey {
    std::string_view name;
    int modifiers;
    std::string_view pcKey;
};

// KeyboardEvent.key names. The keypad's keys name the digits with Num Lock on and the
// cursor keys with it off, so they give the same strings as the PC's keypad. On the PC,
// Shift changes none of these keys but Tab, whose shifted form is left to the browser.
// Every other key (the other function keys, Ctrl and Alt with a letter) is the browser's.
constexpr std::array namedKeys{
    NamedKey{"Enter", 0, pcKeys::enter},
    NamedKey{"Escape", 0, pcKeys::escape},
    NamedKey{"Tab", 0, pcKeys::tab},
    NamedKey{"Backspace", 0, pcKeys::backspace},
    NamedKey{"F1", 0, pcKeys::f1},
    NamedKey{"F3", 0, pcKeys::f3},
    NamedKey{"Home", 0, pcKeys::home},
    NamedKey{"ArrowUp", 0, pcKeys::up},
    NamedKey{"PageUp", 0, pcKeys::pageUp},
    NamedKey{"ArrowLeft", 0, pcKeys::left},
    NamedKey{"ArrowRight", 0, pcKeys::right},
    NamedKey{"End", 0, pcKeys::end},
    NamedKey{"ArrowDown", 0, pcKeys::down},
    NamedKey{"PageDown", 0, pcKeys::pageDown},
    NamedKey{"Insert", 0, pcKeys::insert},
    NamedKey{"Delete", 0, pcKeys::deleteKey},
    NamedKey{"End", modifier::ctrl, pcKeys::ctrlEnd},
    NamedKey{"PageDown", modifier::ctrl, pcKeys::ctrlPageDown},
};

KeyString namedPcKey(std::string_view name, int modifiers) {
    const int significant = name == "Tab" ? modifiers : modifiers & ~modifier::shift;
    for (const NamedKey& row : namedKeys) {
        if (row.name == name && row.modifiers == significant) {
            return KeyString(row.pcKey);
        }
    }
    return {};
}

// A typed character is the key of its code page 437 code, as a PC keyboard driver for the
// character's country gives it. With Ctrl, Alt or Meta it is the browser's shortcut; AltGr,
// which some systems report as Ctrl and Alt together, types characters.
// The code page shows glyphs for the control codes 1 to 31 and 127 (U+2190 for Escape,
// U+266A for Enter); typed, those glyphs are no key.
KeyString characterPcKey(char32_t character, int modifiers) {
    const bool shortcut = (modifiers & (modifier::ctrl | modifier::alt | modifier::meta)) != 0 &&
                          (modifiers & modifier::altGraph) == 0;
    const std::optional<std::uint8_t> code = codepage::cp437Code(character);
    if (shortcut || !code || *code < 32 || *code == 127) {
        return {};
    }
    return KeyString(1, static_cast<char>(*code));
}

// page.js numbers the mouse actions as console::MouseAction does.
static_assert(static_cast<int>(console::MouseAction::click) == 0 &&
                  static_cast<int>(console::MouseAction::wheelUp) == 1 &&
                  static_cast<int>(console::MouseAction::wheelDown) == 2,
              "the page's numbers of the mouse actions");
constexpr std::array mouseActions{
    console::MouseAction::click,
    console::MouseAction::wheelUp,
    console::MouseAction::wheelDown,
};

} // namespace

KeyString pcKeyOf(std::string_view name, char32_t character, int modifiers) {
    return character != 0 ? characterPcKey(character, modifiers) : namedPcKey(name, modifiers);
}

std::string pastedText(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        if (character != 0 && character < 0x80) {
            text += static_cast<char>(character);
        } else if (const std::optional<std::uint8_t> code = codepage::cp437Code(character)) {
            text += static_cast<char>(*code);
        }
    }
    return text;
}

std::optional<console::MouseEvent> mouseEventOf(int action, int row, int column) {
    const bool onScreen =
        row >= 1 && row <= console::rowCount && column >= 1 && column <= console::columnCount;
    if (!onScreen) {
        return std::nullopt;
    }
    for (const console::MouseAction known : mouseActions) {
        if (static_cast<int>(known) == action) {
            return console::MouseEvent{known, row, column};
        }
    }
    return std::nullopt;
}

} // namespace browserInput

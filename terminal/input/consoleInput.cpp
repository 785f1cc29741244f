#include "terminal/input/consoleInput.h"

#include "console/screen.h"

#include <array>

namespace terminal {
namespace {

// The reports that mean something on the PC screen, by the terminal's button numbers. A
// release, a motion and the other buttons do not: the middle and right buttons are often
// the terminal's own, for pasting and menus.
struct MouseMeaning {
    int button;
    console::MouseAction action;
};

constexpr std::array mouseMeanings{
    MouseMeaning{0, console::MouseAction::click},      // the left button
    MouseMeaning{64, console::MouseAction::wheelUp},   // the wheel away from the user
    MouseMeaning{65, console::MouseAction::wheelDown}, // and towards
};

console::Input mouseInputOf(const MouseReport& report) {
    const bool onScreen = report.row >= 1 && report.row <= console::rowCount &&
                          report.column >= 1 && report.column <= console::columnCount;
    if (!report.pressed || !onScreen) {
        return KeyString{};
    }
    for (const MouseMeaning& meaning : mouseMeanings) {
        if (meaning.button == report.button) {
            return console::MouseEvent{meaning.action, report.row, report.column};
        }
    }
    return KeyString{};
}

} // namespace

console::Input consoleInputOf(const InputEvent& event) {
    if (const KeyString* key = std::get_if<KeyString>(&event)) {
        return *key;
    }
    if (const Paste* paste = std::get_if<Paste>(&event)) {
        return paste->text.empty() ? console::Input(KeyString{}) : console::Paste{paste->text};
    }
    if (const MouseReport* report = std::get_if<MouseReport>(&event)) {
        return mouseInputOf(*report);
    }
    return KeyString{};
}

} // namespace terminal

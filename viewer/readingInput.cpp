/*
 * Reduces keyboard and mouse input to one key string, so that the viewer's loop dispatches both
 * alike; an empty result makes that loop poll again.
 */
#include "viewer/readingInput.h"

#include "console/pcKeys.h"
#include "viewer/hintBar.h"

#include <array>
#include <string_view>

namespace {

// A notch moves the page as far as three presses of the arrow would.
constexpr std::int16_t pressesPerNotch = 3;

struct WheelKey {
    console::MouseAction action;
    std::string_view key;
};

constexpr std::array wheelKeys{
    WheelKey{console::MouseAction::wheelUp, pcKeys::up},
    WheelKey{console::MouseAction::wheelDown, pcKeys::down},
};

KeyString keyOfMouse(const console::MouseEvent& mouse, std::int16_t& repeats) {
    if (mouse.action == console::MouseAction::click) {
        return hintKeyAt(viewerKeySet, mouse.row, mouse.column);
    }
    for (const WheelKey& wheel : wheelKeys) {
        if (wheel.action == mouse.action) {
            // The returned key is itself the first press, so 2 remain for the loop to count down.
            // No other path writes repeats, which therefore keeps the caller's value.
            repeats = pressesPerNotch - 1;
            return KeyString(wheel.key);
        }
    }
    // A mouse action that is neither a click nor in the table gives no key.
    return {};
}

} // namespace

KeyString readingKeyOf(const console::Input& input, std::int16_t& repeats) {
    if (const KeyString* key = std::get_if<KeyString>(&input)) {
        return *key;
    }
    if (const console::MouseEvent* mouse = std::get_if<console::MouseEvent>(&input)) {
        return keyOfMouse(*mouse, repeats);
    }
    return {};
}

// The decoder's events as the console takes them: keys and pastes as they are, and of the
// mouse only a left click or a wheel notch on a cell of the PC screen.
#include "terminal/input/consoleInput.h"

#include <gtest/gtest.h>

using namespace std::string_literals;
using console::MouseAction;
using console::MouseEvent;
using terminal::MouseReport;

namespace {

const console::Input nothing = KeyString{};

struct InputCase {
    const char* name;
    terminal::InputEvent event;
    console::Input input;
};

const InputCase inputCases[] = {
    {"a key", "\0Q"s, "\0Q"s},
    {"nothing", std::monostate{}, nothing},
    {"a paste", terminal::Paste{"taxes"}, console::Paste{"taxes"}},
    {"an empty paste", terminal::Paste{""}, nothing},
    {"a left click", MouseReport{0, 77, 24, true, 0}, MouseEvent{MouseAction::click, 24, 77}},
    {"a click with modifiers", MouseReport{0, 1, 1, true, 2}, MouseEvent{MouseAction::click, 1, 1}},
    {"the wheel away", MouseReport{64, 40, 12, true, 0}, MouseEvent{MouseAction::wheelUp, 12, 40}},
    {"the wheel towards", MouseReport{65, 80, 25, true, 0},
     MouseEvent{MouseAction::wheelDown, 25, 80}},
    {"a release", MouseReport{0, 77, 24, false, 0}, nothing},
    {"an X10 release", MouseReport{3, 77, 24, false, 0}, nothing},
    {"the middle button", MouseReport{1, 77, 24, true, 0}, nothing},
    {"the right button", MouseReport{2, 77, 24, true, 0}, nothing},
    {"a drag", MouseReport{32, 77, 24, true, 0}, nothing},
    {"a motion without a button", MouseReport{35, 77, 24, true, 0}, nothing},
    {"the wheel sideways", MouseReport{66, 40, 12, true, 0}, nothing},
    {"right of the screen", MouseReport{0, 81, 24, true, 0}, nothing},
    {"below the screen", MouseReport{64, 40, 26, true, 0}, nothing},
};

TEST(TerminalConsoleInput, KeysAndPastesPassAndOfTheMouseOnlyClicksAndTheWheelOnTheScreen) {
    for (const InputCase& c : inputCases) {
        EXPECT_EQ(terminal::consoleInputOf(c.event), c.input) << c.name;
    }
}

} // namespace

/*
 * Plays a named scene against a live terminal session. Scenes are constant tables of steps, and
 * playScene takes the steps in turn: it sends a key or text, waits until the expected text is on
 * the screen, then waits for the output to fall quiet. The first wait that fails ends the scene,
 * so no later key is sent to a screen that is not ready.
 */
#include "scenes.h"

#include "viewer/boxes.h"

#include <array>
#include <chrono>

namespace screenshot {
namespace {

using Clock = std::chrono::steady_clock;

// The output of one key may reach the terminal in several reads; this long without a byte
// means the frame is complete.
constexpr std::chrono::milliseconds quietTime{200};

// Every scene starts from the first screen, complete once the credit box is over the page.
constexpr std::array startupSteps{
    Step{VTERM_KEY_NONE, "", creditNotice, false},
};

// The first step has no key and no text, so it only waits; F1 is held back until the credit box is
// up.
constexpr std::array helpSteps{
    Step{VTERM_KEY_NONE, "", creditNotice, false},
    Step{static_cast<VTermKey>(VTERM_KEY_FUNCTION(1)), "", "Thank you in advance", false},
};

constexpr std::array searchSteps{
    Step{VTERM_KEY_NONE, "", creditNotice, false},
    Step{VTERM_KEY_NONE, "s", "Enter word to be searched for:", false},
    Step{VTERM_KEY_NONE, "quotation", "quotation", true},
    Step{VTERM_KEY_ENTER, "", "[F1]=Help", false},
};

constexpr std::array sceneTable{
    Scene{"startup", startupSteps},
    Scene{"help", helpSteps},
    Scene{"search", searchSteps},
};

// Looks at one row at a time, so a text that runs over a row's end is not found.
bool screenShows(const pty::Session& session, std::string_view text) {
    for (int row = 1; row <= session.rows(); ++row) {
        if (session.rowText(row).find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool typeOneAtATime(pty::Session& session, std::string_view text) {
    for (std::size_t character = 0; character < text.size(); ++character) {
        // Read before sending, since the echo could otherwise move the cursor first and the wait
        // for column + 1 would never be met.
        const int column = session.cursor().second;
        session.send(text.substr(character, 1));
        if (!session.waitFor([&] { return session.cursor().second == column + 1; })) {
            return false;
        }
    }
    return true;
}

bool waitForQuiet(pty::Session& session) {
    std::size_t bytes = session.bytesShown();
    Clock::time_point lastChange = Clock::now();
    return session.waitFor([&] {
        // New bytes restart the clock: output at 0 and 150 ms ends the wait no earlier than 350
        // ms.
        if (session.bytesShown() != bytes) {
            bytes = session.bytesShown();
            lastChange = Clock::now();
        }
        return Clock::now() - lastChange >= quietTime;
    });
}

} // namespace

std::span<const Scene> scenes() {
    return sceneTable;
}

const Scene* findScene(std::string_view name) {
    for (const Scene& scene : sceneTable) {
        if (scene.name == name) {
            return &scene;
        }
    }
    return nullptr;
}

bool playScene(pty::Session& session, const Scene& scene) {
    for (const Step& step : scene.steps) {
        if (step.key != VTERM_KEY_NONE) {
            session.press(step.key);
        } else if (step.oneAtATime) {
            if (!typeOneAtATime(session, step.typed)) {
                return false;
            }
        } else {
            session.send(step.typed);
        }
        // The text comes first because quiet alone could be met before the program has reacted to
        // the key.
        if (!session.waitFor([&] { return screenShows(session, step.shows); }) ||
            !waitForQuiet(session)) {
            return false;
        }
    }
    return true;
}

} // namespace screenshot

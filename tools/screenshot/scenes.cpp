#include "scenes.h"

#include "viewer/boxes.h"
#include "xtermKeys.h"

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
    Step{"", creditNotice},
};

constexpr std::array helpSteps{
    Step{"", creditNotice},
    Step{xterm::f1, "Thank you in advance"},
};

constexpr std::array searchSteps{
    Step{"", creditNotice},
    Step{"s", "Enter word to be searched for:"},
    Step{"quotation", "quotation", true},
    Step{xterm::enter, "[F1]=Help"},
};

constexpr std::array sceneTable{
    Scene{"startup", startupSteps},
    Scene{"help", helpSteps},
    Scene{"search", searchSteps},
};

bool screenShows(const e2e::PtySession& session, std::string_view text) {
    for (int row = 1; row <= session.rows(); ++row) {
        if (session.rowText(row).find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool typeOneAtATime(e2e::PtySession& session, std::string_view keys) {
    for (std::size_t key = 0; key < keys.size(); ++key) {
        const int column = session.cursor().second;
        session.send(keys.substr(key, 1));
        if (!session.waitFor([&] { return session.cursor().second == column + 1; })) {
            return false;
        }
    }
    return true;
}

bool waitForQuiet(e2e::PtySession& session) {
    std::size_t bytes = session.bytesShown();
    Clock::time_point lastChange = Clock::now();
    return session.waitFor([&] {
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

bool playScene(e2e::PtySession& session, const Scene& scene) {
    for (const Step& step : scene.steps) {
        if (step.oneAtATime) {
            if (!typeOneAtATime(session, step.keys)) {
                return false;
            }
        } else {
            session.send(step.keys);
        }
        if (!session.waitFor([&] { return screenShows(session, step.shows); }) ||
            !waitForQuiet(session)) {
            return false;
        }
    }
    return true;
}

} // namespace screenshot

#pragma once

#include "ptyHarness.h"

#include <span>
#include <string_view>

// The screens that the pictures show, each reached by keys typed into a fresh run.
namespace screenshot {

struct Step {
    // The bytes that an xterm sends for the keys; empty for the start of the run.
    std::string_view keys;
    // Text that the screen shows once the keys have been taken.
    std::string_view shows;
    // Typing at a prompt: the keys go one at a time, each once the cursor has moved on from
    // the one before, because a prompt takes keys that arrive together as no typing.
    bool oneAtATime = false;
};

struct Scene {
    std::string_view name;
    std::span<const Step> steps;
};

std::span<const Scene> scenes();

// The scene of that name, or nullptr.
const Scene* findScene(std::string_view name);

// Types the scene's keys into the session, each once the screen shows what the step before
// led to and the output has then been quiet for a moment; false when a step's text does not
// appear in time.
bool playScene(e2e::PtySession& session, const Scene& scene);

} // namespace screenshot

#pragma once

#include "pty/ptySession.h"

#include <span>
#include <string_view>

// The screens that the pictures show, each reached by keys typed into a fresh run.
namespace screenshot {

struct Step {
    // A key pressed as the terminal sends it, or else text typed; neither for the start of
    // the run.
    VTermKey key = VTERM_KEY_NONE;
    std::string_view typed;
    // Text that the screen shows once the keys have been taken.
    std::string_view shows;
    // Typing at a prompt: the characters go one at a time, each once the cursor has moved on
    // from the one before, because a prompt takes keys that arrive together as no typing.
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
bool playScene(pty::Session& session, const Scene& scene);

} // namespace screenshot

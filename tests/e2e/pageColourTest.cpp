// The f and b keys cycle the page's colours; the emulated screen shows every cell in them.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"
#include "xtermKeys.h"

#include <gtest/gtest.h>

#include <vector>

namespace e2e {
namespace {

// One key and the complete state expected once it has been obeyed. The state is absolute, so a
// step repeats whatever earlier steps of its case changed: after f and then b, a Page Down still
// expects 0 on 2.
struct Step {
    std::string_view key;
    int top;
    int foreground;
    int background;
};

struct ColourCase {
    const char* name;
    std::vector<Step> steps;
};

const ColourCase colourCases[] = {
    {"f takes light grey to black", {{"f", 1, 0, 1}}},
    {"b takes blue to green", {{"b", 1, 7, 2}}},
    {"F and B act as f and b", {{"F", 1, 0, 1}, {"B", 1, 0, 2}}},
    {"eight presses of f come back to light grey, through every colour, blue on blue too",
     {{"f", 1, 0, 1},
      {"f", 1, 1, 1},
      {"f", 1, 2, 1},
      {"f", 1, 3, 1},
      {"f", 1, 4, 1},
      {"f", 1, 5, 1},
      {"f", 1, 6, 1},
      {"f", 1, 7, 1}}},
    {"eight presses of b come back to blue, through every colour",
     {{"b", 1, 7, 2},
      {"b", 1, 7, 3},
      {"b", 1, 7, 4},
      {"b", 1, 7, 5},
      {"b", 1, 7, 6},
      {"b", 1, 7, 7},
      {"b", 1, 7, 0},
      {"b", 1, 7, 1}}},
    {"the colours stay with the page as it moves",
     {{"f", 1, 0, 1},
      {"b", 1, 0, 2},
      {xterm::pageDown, 24, 0, 2},
      {xterm::end, lastPageTop, 0, 2}}},
    {"a colour key keeps the page where it is",
     {{xterm::end, lastPageTop, 7, 1}, {"b", lastPageTop, 7, 2}}},
};

TEST(PageColours, ColourKeysRepaintThePageInTheNextColour) {
    for (const ColourCase& colourCase : colourCases) {
        // A new program for each case, since colours and position carry over from key to key and
        // would shift the next case's expectations.
        PtySession session;
        ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }))
            << colourCase.name << session.screenDump();
        for (std::size_t i = 0; i < colourCase.steps.size(); ++i) {
            const Step& step = colourCase.steps[i];
            session.send(step.key);
            // A failed step is reported without ending the test, so the later steps and cases
            // still run.
            EXPECT_TRUE(session.waitFor([&] {
                return showsPage(session, step.top, step.foreground, step.background);
            })) << colourCase.name
                << ", step " << i + 1 << ": expected line " << step.top << " at the top in "
                << step.foreground << " on " << step.background << session.screenDump();
        }
    }
}

} // namespace
} // namespace e2e

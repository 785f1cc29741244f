// Moving through the document with the keys of an xterm, read back from the emulated screen.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"
#include "xtermKeys.h"

#include <gtest/gtest.h>

#include <vector>

namespace e2e {
namespace {

// Waits for the whole screen to match instead of looking at it once, as the viewer draws it while
// the test is already running. The other test here begins each case with the same wait.
TEST(PageMovement, StartsOnTheFirstPageInLightGreyOnBlue) {
    PtySession session;
    EXPECT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }))
        << session.screenDump();
}

struct Step {
    std::string_view key;
    // The document line that the first row shows afterwards.
    int top;
};

struct MovementCase {
    const char* name;
    // Run in order in one session, each from the page where the step before it ended.
    std::vector<Step> steps;
};

const MovementCase movementCases[] = {
    {"Page Down pages forward", {{xterm::pageDown, secondPageTop}, {xterm::pageDown, 47}}},
    {"Enter, Right and 3 page forward",
     {{xterm::enter, secondPageTop}, {xterm::right, 47}, {xterm::rightApplication, 70}, {"3", 93}}},
    {"Page Up pages back", {{xterm::pageDown, secondPageTop}, {xterm::pageUp, 1}}},
    {"Left and 9 page back",
     {{"3", secondPageTop},
      {"3", 47},
      {xterm::left, secondPageTop},
      {xterm::leftApplication, 1},
      {xterm::pageDown, secondPageTop},
      {"9", 1}}},
    {"Page Up on the first page stays there, and Page Down then pages from it",
     {{xterm::pageUp, 1}, {xterm::pageDown, secondPageTop}}},
    {"End shows the last 23 lines", {{xterm::end, lastPageTop}}},
    {"End in its other forms",
     {{xterm::endApplication, lastPageTop}, {xterm::home, 1}, {xterm::endVt220, lastPageTop}}},
    {"Ctrl+End, Ctrl+Page Down and 1 go to the end",
     {{xterm::controlEnd, lastPageTop},
      {xterm::home, 1},
      {xterm::controlPageDown, lastPageTop},
      {xterm::home, 1},
      {"1", lastPageTop}}},
    {"End then Page Up", {{xterm::end, lastPageTop}, {xterm::pageUp, lastPageTop - pageRows}}},
    {"Page Down on the last page stays there, and Page Up then pages from it",
     {{xterm::end, lastPageTop},
      {xterm::pageDown, lastPageTop},
      {xterm::pageUp, lastPageTop - pageRows}}},
    {"Home in each form goes back to the start",
     {{xterm::end, lastPageTop},
      {xterm::home, 1},
      {xterm::end, lastPageTop},
      {xterm::homeApplication, 1},
      {xterm::end, lastPageTop},
      {xterm::homeVt220, 1},
      {xterm::end, lastPageTop},
      {"7", 1}}},
    {"Home then Page Down",
     {{xterm::end, lastPageTop}, {xterm::home, 1}, {xterm::pageDown, secondPageTop}}},
    {"Down, + and 2 move a line forward",
     {{xterm::down, 2}, {xterm::downApplication, 3}, {"+", 4}, {"2", 5}}},
    {"Up, - and 8 move a line back",
     {{"3", secondPageTop}, {xterm::up, 23}, {xterm::upApplication, 22}, {"-", 21}, {"8", 20}}},
    {"Up on the first page stays there, and Down then moves at once",
     {{xterm::up, 1}, {xterm::up, 1}, {xterm::down, 2}}},
    {"keys that arrive together are each obeyed",
     {{"333", 70}, {"\x1b[6~\x1b[6~\x1b[5~", 93}, {"\x1b[B\x1bOB+", 96}}},
    {"Down on the last page stays there, and Up then moves at once",
     {{xterm::end, lastPageTop}, {xterm::down, lastPageTop}, {xterm::up, lastPageTop - 1}}},
};

TEST(PageMovement, KeysMoveThePageAndTheScreenFollows) {
    for (const MovementCase& movement : movementCases) {
        PtySession session;
        ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }))
            << movement.name << session.screenDump();
        for (std::size_t i = 0; i < movement.steps.size(); ++i) {
            const Step& step = movement.steps[i];
            session.send(step.key);
            // Waiting here keeps the keys of successive steps apart. A failed step does not end
            // the case, so the steps after it start from the wrong page and may fail too; the
            // first one reported is the one to look at.
            EXPECT_TRUE(session.waitFor([&] { return showsPage(session, step.top); }))
                << movement.name << ", step " << i + 1 << ": expected line " << step.top
                << " at the top" << session.screenDump();
        }
    }
}

} // namespace
} // namespace e2e

// pollKey and pollInput over the same inputs: pollKey never loses what is not a key.
#include "console/console.h"
#include "console/testBackend.h"

#include <gtest/gtest.h>

namespace {

const console::Input paste = console::Paste{"taxes"};
const console::Input click = console::MouseEvent{console::MouseAction::click, 24, 20};

// An empty answer from pollKey can mean that something other than a key is next, not that the
// queue is empty: "b" stays out of reach until pollInput takes the paste or click.
TEST(ConsoleInput, PollKeyLeavesAPasteOrAClickInItsPlaceForPollInput) {
    for (const console::Input& other : {paste, click}) {
        SCOPED_TRACE(other.index());
        testBackend::install();
        testBackend::queueInputs({KeyString("a"), other, KeyString("b")});

        EXPECT_EQ(console::pollKey(), "a");
        EXPECT_EQ(console::pollKey(), "");
        EXPECT_EQ(console::pollKey(), "") << "asked again, the input still waits";
        EXPECT_EQ(console::pollInput(), other);
        EXPECT_EQ(console::pollKey(), "b");
        EXPECT_EQ(console::pollInput(), console::Input(KeyString{})) << "the end of the batch";
    }
}

// The first pollKey runs into the paste and leaves it waiting. If that outlived the second
// install, pollInput would give the paste instead of "c".
TEST(ConsoleInput, ANewBackendDropsWhatTheOldOneLeftWaiting) {
    testBackend::install();
    testBackend::queueInputs({paste});
    EXPECT_EQ(console::pollKey(), "");

    testBackend::install();
    testBackend::queueKeys({"c"});
    EXPECT_EQ(console::pollInput(), console::Input(KeyString("c")));
}

} // namespace

// A viewer without a controlling terminal, as setsid starts it, reads its keys from and
// changes the settings of the terminal on its standard input and output.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"
#include "xtermKeys.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

TEST(NoControllingTerminal, TheTerminalOnStandardInputAndOutputIsUsed) {
    Launch launch;
    // setsid forks the viewer into a session of its own, with no controlling terminal, and
    // waits for it, so that its status is the viewer's.
    launch.arguments = {"-w", lecternBinary()};
    PtySession session(launch, "setsid");
    ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }))
        << session.screenDump();
    EXPECT_FALSE(sameSettings(session.settingsAtStart(), session.currentSettings()));
    session.send(xterm::pageDown);
    EXPECT_TRUE(session.waitFor([&] { return showsPage(session, 1 + pageRows); }))
        << session.screenDump();
    session.send("x");
    EXPECT_EQ(session.waitForExit(), 0) << session.screenDump();
    EXPECT_TRUE(screenIsBlank(session)) << session.screenDump();
    EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()));
    EXPECT_FALSE(session.showsAlternateScreen());
}

} // namespace
} // namespace e2e

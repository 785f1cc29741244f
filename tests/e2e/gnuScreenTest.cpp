// GNU screen holds back a lone Escape for as long as the program in its window has the mouse,
// and sends it only with the next key: inside screen the mouse is left to the terminal unless
// the user asks for it, so that Escape leaves at once.
#include "ptyHarness.h"
#include "screenChecks.h"
#include "xtermKeys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>
#include <string>
#include <vector>

namespace e2e {
namespace {

namespace fs = std::filesystem;

TEST(GnuScreen, InsideScreenTheMouseIsLeftToTheTerminalUnlessAskedFor) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool insideScreen;
        bool reportsMouse;
    };
    const Case cases[] = {
        {"outside screen", {}, false, true},
        {"inside screen", {}, true, false},
        {"inside screen, --mouse", {"--mouse"}, true, true},
        {"--mouse, then --no-mouse", {"--mouse", "--no-mouse"}, true, false},
        {"--no-mouse, then --mouse", {"--no-mouse", "--mouse"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch launch;
        launch.arguments = c.arguments;
        if (c.insideScreen) {
            launch.environment["STY"] = "4242.pts-0.host";
        }
        PtySession session(launch);
        ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }))
            << session.screenDump();
        EXPECT_EQ(session.reportsMouse(), c.reportsMouse);
        EXPECT_TRUE(session.bracketsPastes());
        session.send("x");
        EXPECT_EQ(session.waitForExit(), 0);
    }
}

// A real screen, with its sockets in a folder of the run's own that only its user may enter,
// as screen requires, and no user's settings.
TEST(GnuScreen, EscapeLeavesAtOnceThroughARealScreen) {
    std::string pattern = (fs::temp_directory_path() / "lectern-screen-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path sockets = fs::path(pattern) / "sockets";
    fs::create_directory(sockets);
    fs::permissions(sockets, fs::perms::owner_all);
    {
        Launch launch;
        launch.arguments = {"-q", "-T", "screen-256color", "-c", "/dev/null", lecternBinary()};
        launch.environment["SCREENDIR"] = sockets.string();
        PtySession session(launch, "screen");
        EXPECT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }))
            << session.screenDump();
        session.send(xterm::escape);
        // screen ends with the one program in its window.
        EXPECT_EQ(session.waitForExit(), 0) << session.screenDump();
    }
    fs::remove_all(pattern);
}

} // namespace
} // namespace e2e

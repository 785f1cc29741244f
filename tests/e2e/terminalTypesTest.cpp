// The same screen on every kind of terminal that lectern can use, whatever colours it has.
#include "ptyHarness.h"
#include "screenChecks.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

struct TerminalType {
    const char* term;
    // Empty for no COLORTERM.
    const char* colorTerm;
};

// xterm-direct is missing: the emulator misreads the colon form of direct colours that its
// entry uses.
constexpr TerminalType terminalTypes[] = {
    {"xterm-256color", ""}, {"xterm-256color", "truecolor"},
    {"tmux-256color", ""},  {"screen-256color", ""},
    {"xterm", ""},          {"rxvt-unicode-256color", ""},
};

TEST(TerminalTypes, ShowTheStartScreenInPcColoursAndLeaveCleanly) {
    for (const TerminalType& type : terminalTypes) {
        const std::string name = std::string(type.term) + " " + type.colorTerm;
        Launch launch;
        launch.environment["TERM"] = type.term;
        if (*type.colorTerm != '\0') {
            launch.environment["COLORTERM"] = type.colorTerm;
        }
        PtySession session(launch);
        EXPECT_TRUE(session.waitFor([&] {
            return showsFirstPageAroundCreditBox(session) && showsHintBar(session);
        })) << name
            << session.screenDump();
        session.send("x");
        EXPECT_EQ(session.waitForExit(), 0) << name;
        EXPECT_TRUE(screenIsBlank(session)) << name << session.screenDump();
        EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings())) << name;
    }
}

} // namespace
} // namespace e2e

// The tty settings that a shell leaves on the terminal: whatever the tty has been told to make
// of the bytes that programs write and read, the viewer draws the same screens and takes the
// same keys, and the settings are as it found them once it ends.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"
#include "xtermKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <termios.h>
#include <utility>

namespace e2e {
namespace {

// lectern started by a shell that has changed the terminal's settings first.
PtySession afterStty(const char* settings) {
    Launch launch;
    launch.arguments = {"-c", std::string("stty ") + settings + "; exec \"$0\"", lecternBinary()};
    return PtySession(launch, "/bin/sh");
}

struct OutputSetting {
    // As stty takes it.
    const char* stty;
    // The output flags that it sets, and those that it clears first.
    tcflag_t set;
    tcflag_t cleared;
};

const OutputSetting outputSettings[] = {
    {"ocrnl", OCRNL, 0},    // a carriage return goes out as a line feed
    {"onocr", ONOCR, 0},    // a carriage return in the first column is dropped
    {"olcuc", OLCUC, 0},    // small letters go out as capitals
    {"onlret", ONLRET, 0},  // a line feed counts as a return too
    {"tab3", TAB3, TABDLY}, // a tab goes out as spaces
    {"-onlcr", 0, ONLCR},   // a line feed goes out alone
    {"-opost", 0, OPOST},   // nothing is translated
};

TEST(TerminalSettings, OutputSettingsOfTheShellChangeNothingThatTheViewerDraws) {
    // Page Down draws every row; Down and Up move the rows and draw the one that comes in,
    // with returns and line feeds among the moves, a Down after a Down with a return first.
    const std::pair<std::string_view, int> steps[] = {{xterm::pageDown, 1 + pageRows},
                                                      {xterm::down, 2 + pageRows},
                                                      {xterm::down, 3 + pageRows},
                                                      {xterm::up, 2 + pageRows},
                                                      {xterm::up, 1 + pageRows}};
    for (const OutputSetting& setting : outputSettings) {
        PtySession session = afterStty(setting.stty);
        ASSERT_TRUE(session.waitFor([&] {
            return showsFirstPageAroundCreditBox(session) && showsHintBar(session);
        })) << setting.stty
            << session.screenDump();
        for (const auto& [key, pageTop] : steps) {
            // A variable of its own: older compilers cannot capture a structured binding.
            const int top = pageTop;
            session.send(key);
            ASSERT_TRUE(session.waitFor([&] {
                return showsPage(session, top) && showsHintBar(session);
            })) << setting.stty
                << " " << top << session.screenDump();
        }
        session.send("x");
        EXPECT_EQ(session.waitForExit(), 0) << setting.stty;
        termios expected = session.settingsAtStart();
        expected.c_oflag = (expected.c_oflag & ~setting.cleared) | setting.set;
        EXPECT_TRUE(sameSettings(expected, session.currentSettings())) << setting.stty;
    }
}

struct InputSetting {
    const char* stty;
    tcflag_t set;
};

const InputSetting inputSettings[] = {
    {"istrip", ISTRIP}, // the eighth bit of every byte read is cleared
    {"iuclc", IUCLC},   // capitals come in as small letters
};

TEST(TerminalSettings, InputSettingsOfTheShellChangeNoKeyTyped) {
    for (const InputSetting& setting : inputSettings) {
        PtySession session = afterStty(setting.stty);
        ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }))
            << setting.stty << session.screenDump();
        session.send("s");
        ASSERT_TRUE(session.waitFor([&] { return showsSearchPrompt(session); }))
            << setting.stty << session.screenDump();
        // Typed in UTF-8, a key at a time as a person types: a capital, small letters and a
        // letter of two bytes.
        std::string typed;
        for (const char* key : {"C", "a", "f", "\xc3\xa9"}) {
            session.send(key);
            typed += key;
            ASSERT_TRUE(session.waitFor([&] { return searchField(session) == typed; }))
                << setting.stty << session.screenDump();
        }
        session.send("\r");
        ASSERT_TRUE(session.waitFor([&] { return showsHintBar(session); }))
            << setting.stty << session.screenDump();
        session.send("x");
        EXPECT_EQ(session.waitForExit(), 0) << setting.stty;
        termios expected = session.settingsAtStart();
        expected.c_iflag |= setting.set;
        EXPECT_TRUE(sameSettings(expected, session.currentSettings())) << setting.stty;
    }
}

} // namespace
} // namespace e2e

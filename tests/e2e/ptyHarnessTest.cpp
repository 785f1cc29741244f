// The harness itself, against the shell: if it misreads colours, sizes or exits, every
// other end-to-end test would be wrong with it.
#include "ptyHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace e2e {
namespace {

// Passed as the program of each session, in place of the lectern binary that the harness runs by
// default.
const std::string shell = "/bin/sh";

// The other settings keep their defaults, and a test may still change them in the returned Launch
// before it starts the session.
Launch shellCommand(const std::string& command) {
    Launch launch;
    launch.arguments = {"-c", command};
    return launch;
}

// The sgr text holds only the parameters between the escape bracket and the final m. A colour of
// -1 means the default colour or one that is none of the 16 PC colours, as for 38;5;100.
struct ColourCase {
    const char* sgr;
    int foreground;
    int background;
};

// ANSI numbers red and blue the other way round from the PC: ANSI 4 (blue) is PC 1.
constexpr ColourCase colourCases[] = {
    {"30;47", 0, 7},      {"34;43", 1, 6},          {"32;45", 2, 5},
    {"36;41", 3, 4},      {"31;46", 4, 3},          {"35;42", 5, 2},
    {"33;44", 6, 1},      {"37;40", 7, 0},          {"90;40", 8, 0},
    {"94;41", 9, 4},      {"92", 10, -1},           {"96", 11, -1},
    {"91", 12, -1},       {"95", 13, -1},           {"93", 14, -1},
    {"97", 15, -1},       {"38;5;12;48;5;1", 9, 4}, {"38;2;170;85;0;48;2;0;0;170", 6, 1},
    {"38;5;100", -1, -1},
};

TEST(PtyHarness, ReadsTerminalColoursAsPcColours) {
    for (const ColourCase& colourCase : colourCases) {
        // The doubled backslash leaves the escape for the shell's printf to interpret. A is
        // written in the case's colours and B after a reset, so one row shows both the colours and
        // the return to the default.
        PtySession session(
            shellCommand(std::string("printf '\\033[") + colourCase.sgr + "mA\\033[0mB'"), shell);
        ASSERT_TRUE(session.waitFor([&] { return session.rowText(1).substr(0, 2) == "AB"; }))
            << colourCase.sgr << session.screenDump();
        EXPECT_EQ(session.foreground(1, 1), colourCase.foreground) << colourCase.sgr;
        EXPECT_EQ(session.background(1, 1), colourCase.background) << colourCase.sgr;
        EXPECT_EQ(session.foreground(1, 2), -1) << "default colour after a reset";
        EXPECT_EQ(session.waitForExit(), 0);
    }
}

TEST(PtyHarness, ReadsRowsAsUtf8WithEmptyCellsAsSpaces) {
    // The octal bytes are the UTF-8 forms of ╔ and ↑. The cursor then jumps to column 78, which
    // leaves a gap of cells never written, and the z there comes last, so waiting for it covers
    // the whole row.
    PtySession session(shellCommand("printf '\\342\\225\\224\\342\\206\\221 x\\033[1;78Hz'"),
                       shell);
    ASSERT_TRUE(session.waitFor([&] { return session.rowText(1, 78, 78) == "z"; }));
    // Columns are counted in cells, not bytes: 4 written, 73 empty, the z in column 78 and 2 empty
    // make 80.
    EXPECT_EQ(session.rowText(1), "╔↑ x" + std::string(73, ' ') + "z  ");
    EXPECT_EQ(session.rowText(1, 2, 4), "↑ x");
    EXPECT_EQ(session.rowText(2), std::string(80, ' '));
}

TEST(PtyHarness, GivesTheProgramATerminalOfTheSizeAsked) {
    Launch launch = shellCommand("stty size");
    launch.rows = 20;
    launch.columns = 60;
    PtySession session(launch, shell);
    EXPECT_EQ(session.waitForExit(), 0);
    // stty prints the rows first. The row read back is as wide as the terminal asked for: 5
    // characters and 55 spaces make 60.
    EXPECT_EQ(session.rowText(1), "20 60" + std::string(55, ' '));
}

TEST(PtyHarness, MakesTheTerminalTheControllingOne) {
    // Opening /dev/tty fails in a process without a controlling terminal, so the text can reach
    // the screen only if the session has one.
    PtySession session(shellCommand("echo through-tty > /dev/tty"), shell);
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_EQ(session.rowText(1, 1, 11), "through-tty");
}

TEST(PtyHarness, PassesOnlyTheEnvironmentGiven) {
    // The form ${HOME-none} gives none only when HOME is unset, so a HOME inherited from the
    // test's own environment would show here.
    Launch launch = shellCommand("echo \"$TERM/$LANG/${HOME-none}/${EXTRA-none}\"");
    launch.environment["EXTRA"] = "set";
    PtySession session(launch, shell);
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_EQ(session.rowText(1, 1, 32), "xterm-256color/C.UTF-8/none/set ");
}

TEST(PtyHarness, ReportsExitStatusAndSignal) {
    PtySession exits(shellCommand("exit 3"), shell);
    EXPECT_EQ(exits.waitForExit(), 3);
    // The shell signals itself, so it has no exit status of its own; the signal is reported as 128
    // plus its number, here 143.
    PtySession killed(shellCommand("kill -TERM $$"), shell);
    EXPECT_EQ(killed.waitForExit(), 128 + 15);
}

TEST(PtyHarness, KillsAProgramThatOutlivesTheDeadline) {
    // No line is ever sent, so read blocks and only the deadline can end the wait. The result is
    // then noExit, not an exit status.
    PtySession session(shellCommand("read line"), shell);
    EXPECT_EQ(session.waitForExit(std::chrono::milliseconds(100)), noExit);
}

TEST(PtyHarness, WaitForGivesUpAtTheDeadline) {
    PtySession session(shellCommand("read line"), shell);
    // The shell writes nothing, so the first cell stays a space and the condition never holds.
    EXPECT_FALSE(session.waitFor([&] { return session.rowText(1)[0] != ' '; },
                                 std::chrono::milliseconds(100)));
}

TEST(PtyHarness, SendsTypedBytesToTheProgram) {
    // With echo left on, the typed text would itself appear on row 1 and push the printed answer
    // away from column 1.
    PtySession session(shellCommand("stty -echo; read line; printf '[%s]' \"$line\""), shell);
    // The line is typed only once the shell has turned echo off, which it shows by the
    // terminal's settings changing.
    ASSERT_TRUE(session.waitFor([&] { return (session.currentSettings().c_lflag & ECHO) == 0; }));
    session.send("typed\r");
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_EQ(session.rowText(1, 1, 7), "[typed]");
}

struct KeyCase {
    // What the program writes before it reads the key.
    const char* modes;
    // A key, not its bytes: the emulated terminal chooses the bytes by the modes set before.
    VTermKey key;
    // In hexadecimal as od prints it, two digits a byte with single spaces between.
    const char* sent;
};

// The emulated terminal sends the cursor keys in the form that the program has asked for.
constexpr KeyCase keyCases[] = {
    {"", VTERM_KEY_UP, "1b 5b 41"},
    {"\\033[?1h", VTERM_KEY_UP, "1b 4f 41"},
    {"\\033[?1h\\033[?1l", VTERM_KEY_HOME, "1b 5b 48"},
    {"\\033[?1h", VTERM_KEY_HOME, "1b 4f 48"},
    {"\\033[?1h", VTERM_KEY_PAGEDOWN, "1b 5b 36 7e"},
    {"", static_cast<VTermKey>(VTERM_KEY_FUNCTION(1)), "1b 4f 50"},
    {"", VTERM_KEY_ENTER, "0d"},
};

TEST(PtyHarness, PressesKeysInTheFormThatTheProgramAskedFor) {
    for (const KeyCase& keyCase : keyCases) {
        const std::string sent = keyCase.sent;
        // Each byte takes two digits and a space, except that the last has no space: "1b 5b 41" is
        // 8 characters, and (8 + 1) / 3 = 3 bytes.
        const std::string byteCount = std::to_string((sent.size() + 1) / 3);
        // Without -icanon the read would wait for a line end, and without -icrnl Enter would
        // arrive as 0a instead of 0d. head stops after the expected number of bytes, which lets
        // the shell exit.
        PtySession session(shellCommand(std::string("stty -echo -icanon -icrnl; printf '") +
                                        keyCase.modes + "ready'; head -c " + byteCount +
                                        " | od -An -tx1"),
                           shell);
        // The word comes after both the stty call and the mode sequences, so once it shows, the
        // key can be pressed with all of them in effect.
        ASSERT_TRUE(session.waitFor([&] { return session.rowText(1).starts_with("ready"); }))
            << keyCase.sent << session.screenDump();
        session.press(keyCase.key);
        EXPECT_EQ(session.waitForExit(), 0) << keyCase.sent;
        // od puts a space before each byte, so its output follows "ready" directly: 6 characters
        // for "ready " and then the expected text.
        EXPECT_EQ(session.rowText(1, 1, 6 + static_cast<int>(sent.size())), "ready " + sent)
            << session.screenDump();
    }
}

TEST(PtyHarness, HasEverythingWrittenBeforeTheExitOnceItIsSeen) {
    // Runs once with the output read on demand and once with a thread reading it, as both must
    // deliver the last output before the exit is reported.
    for (const bool timestampReads : {false, true}) {
        Launch launch = shellCommand("printf 'last words'");
        launch.timestampReads = timestampReads;
        PtySession session(launch, shell);
        EXPECT_EQ(session.waitForExit(), 0) << timestampReads;
        EXPECT_EQ(session.rowText(1, 1, 11), "last words ") << timestampReads;
        // The text has no line end, which the terminal could expand, so the count is exactly its
        // 10 characters.
        EXPECT_EQ(session.bytesShown(), 10u) << timestampReads;
    }
}

TEST(PtyHarness, HasEverythingWrittenBeforeTheExitWhenTheProgramFilledTheTerminal) {
    // Nothing is read while yes writes until the terminal holds no more and is then ended,
    // so the program is gone with the terminal full.
    PtySession session(shellCommand("exec timeout 0.3 yes"), shell);
    // Longer than the 0.3 seconds after which timeout ends yes, so the exit comes before the first
    // read.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    // 124 is the status of timeout when it had to end its command.
    EXPECT_EQ(session.waitForExit(), 124);
    EXPECT_GT(session.bytesShown(), 4096u);
    // Each line is a y, so this holds however far the screen has scrolled.
    EXPECT_EQ(session.rowText(1, 1, 1), "y") << session.screenDump();
}

TEST(PtyHarness, StampsOutputWithItsArrivalWhenAThreadReadsIt) {
    Launch launch = shellCommand("printf ready; read line");
    launch.timestampReads = true;
    PtySession session(launch, shell);
    // Once the shell waits for a line, it has written all that it writes.
    const auto giveUp = pty::Clock::now() + defaultDeadline;
    // Bounded by giveUp, so that a shell that never sleeps fails the checks below instead of
    // hanging the test.
    while (session.processState() != 'S' && pty::Clock::now() < giveUp) {
    }
    // Taken well after it arrived: the stamp must be the arrival, not the taking.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const pty::Clock::time_point takenFrom = pty::Clock::now();
    ASSERT_TRUE(session.takeOutput(takenFrom + defaultDeadline));
    EXPECT_EQ(session.rowText(1, 1, 5), "ready");
    EXPECT_GE(session.lastOutputAt(), session.startedAt());
    // A stamp made while taking the output could not be earlier than takenFrom.
    EXPECT_LT(session.lastOutputAt(), takenFrom);
}

TEST(PtyHarness, CapturesStandardErrorApart) {
    Launch launch = shellCommand("echo complaint >&2; exit 1");
    launch.captureErrors = true;
    PtySession session(launch, shell);
    EXPECT_EQ(session.waitForExit(), 1);
    // The line end is a bare newline and no bytes reached the screen, so the errors did not pass
    // through the terminal.
    EXPECT_EQ(session.errors(), "complaint\n");
    EXPECT_EQ(session.bytesShown(), 0u);
}

TEST(PtyHarness, SeesTerminalSettingsThatTheProgramLeavesChanged) {
    PtySession session(shellCommand("stty -echo"), shell);
    // The settings belong to the terminal, not to the shell, so they can still be read after it
    // has exited.
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_TRUE(session.settingsAtStart().c_lflag & ECHO);
    EXPECT_FALSE(session.currentSettings().c_lflag & ECHO);
    EXPECT_FALSE(sameSettings(session.settingsAtStart(), session.currentSettings()));
}

TEST(PtyHarness, RunsPipedWithoutATerminal) {
    const PipedRun run =
        runPiped({"-c", "echo out; echo err >&2; if echo > /dev/tty; then exit 9; fi; exit 4"},
                 defaultEnvironment(), shell);
    // The redirection to /dev/tty must fail for the shell to reach exit 4; with a controlling
    // terminal it would leave with 9.
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.output, "out\n");
    // Only the start is compared, because the shell adds its own message about the failed
    // redirection, whose wording varies between shells.
    EXPECT_EQ(run.errors.substr(0, 4), "err\n");
}

} // namespace
} // namespace e2e

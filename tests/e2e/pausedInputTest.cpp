// Input that the viewer must not take for commands across a pause in the typing: the rest of
// a sequence too long to hold, a paste that pauses, and typed glyphs of control codes.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"
#include "xtermKeys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace e2e {
namespace {

using namespace std::chrono_literals;

void startViewer(PtySession& session) {
    ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }))
        << session.screenDump();
}

// A pause in the typing: until the viewer has read all that came and has slept in its wait,
// writing nothing, for at least this long.
void pause(PtySession& session, std::chrono::milliseconds length) {
    std::size_t bytes = session.bytesShown();
    auto quietSince = pty::Clock::now();
    ASSERT_TRUE(session.waitFor([&] {
        if (session.bytesShown() != bytes || session.processState() != 'S') {
            bytes = session.bytesShown();
            quietSince = pty::Clock::now();
            return false;
        }
        return pty::Clock::now() - quietSince >= length;
    }));
}

void expectLeavesOnX(PtySession& session) {
    session.send("x");
    EXPECT_EQ(session.waitForExit(), 0) << session.screenDump();
    EXPECT_TRUE(screenIsBlank(session)) << session.screenDump();
}

TEST(PausedInput, UnendedSequenceLongerThanTheDecoderHoldsAteTheKeysTypedAfterIt) {
    struct Case {
        const char* name;
        std::string start;
        char filler;
    };
    const Case cases[] = {
        {"CSI", "\x1b[", '1'},
        {"OSC", "\x1b]", 'a'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtySession session;
        startViewer(session);
        std::string sequence = c.start;
        sequence.resize(1024 * 1024, c.filler);
        session.send(sequence);
        pause(session, 200ms);
        expectLeavesOnX(session);
    }
}

// A paste ends at its end marker, or after a pause of a second; at a shorter pause the rest
// of it ran as commands, and the x in it left the reader.
TEST(PausedInput, PauseOfSixtyMillisecondsEndedThePasteAndRanTheRestAsCommands) {
    PtySession session;
    startViewer(session);
    ASSERT_TRUE(session.bracketsPastes());
    session.send("\x1b[200~ab");
    pause(session, 100ms);
    session.send("x\x1b[201~");
    session.send(xterm::pageDown);
    EXPECT_TRUE(session.waitFor([&] { return showsPage(session, 1 + pageRows); }))
        << session.screenDump();
    expectLeavesOnX(session);
}

// Code page 437 shows the arrow for code 27 and the quaver for 13; typed, they were Escape
// and Enter.
TEST(PausedInput, TypedArrowQuitAndTypedNoteTurnedThePage) {
    PtySession session;
    startViewer(session);
    session.send("←♪");
    session.send(xterm::down);
    EXPECT_TRUE(session.waitFor([&] { return showsPage(session, 2); })) << session.screenDump();
    expectLeavesOnX(session);
}

} // namespace
} // namespace e2e

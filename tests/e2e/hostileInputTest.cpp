// Hostile input at the terminal: floods, pastes of random bytes, sequences in pieces and
// stray bytes. After each the viewer must still answer keys with a whole frame, and x must
// still end it with the terminal as it was found.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"
#include "xtermKeys.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {
namespace {

using namespace std::string_literals;

// A flood takes a while to work through, the more so in the sanitizer build.
constexpr std::chrono::milliseconds floodDeadline{120000};
constexpr std::string_view promptLabel = "Enter word to be searched for:";

struct HintBar {
    std::array<std::string, 6> rows;

    static HintBar of(const PtySession& session) {
        return {{session.rowText(24), session.rowForegrounds(24), session.rowBackgrounds(24),
                 session.rowText(25), session.rowForegrounds(25), session.rowBackgrounds(25)}};
    }
    friend bool operator==(const HintBar&, const HintBar&) = default;
};

// The page from line top in one pair of page colours, whichever f and b have chosen.
bool showsPageInPageColours(const PtySession& session, int top) {
    const int foreground = session.foreground(1, 1);
    const int background = session.background(1, 1);
    return foreground >= 0 && foreground <= 7 && background >= 0 && background <= 7 &&
           showsPage(session, top, foreground, background);
}

bool showsPrompt(const PtySession& session) {
    return session.rowText(25, 1, static_cast<int>(promptLabel.size())) == promptLabel;
}

// A viewer that has started, with the hint bar as it stands once the first frame is out.
struct Viewer {
    void start() {
        ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }))
            << session.screenDump();
        // A second frame comes only after the whole first one.
        session.send(xterm::down);
        ASSERT_TRUE(session.waitFor([&] { return showsPage(session, 2); })) << session.screenDump();
        hintBar = HintBar::of(session);
    }

    void openPrompt() {
        session.send("s");
        ASSERT_TRUE(session.waitFor([&] { return showsPrompt(session); })) << session.screenDump();
    }

    void waitForHintBar() {
        EXPECT_TRUE(session.waitFor([&] { return HintBar::of(session) == hintBar; }))
            << session.screenDump();
    }

    // Enter closes a prompt that the input left open (and otherwise pages forward); then
    // Home and Page Down must each give a whole frame.
    void expectAnswersKeys(std::chrono::milliseconds deadline = defaultDeadline) {
        session.send(xterm::enter);
        session.send(xterm::home);
        EXPECT_TRUE(session.waitFor(
            [&] { return showsPageInPageColours(session, 1) && HintBar::of(session) == hintBar; },
            deadline))
            << session.screenDump();
        session.send(xterm::pageDown);
        EXPECT_TRUE(session.waitFor(
            [&] {
                return showsPageInPageColours(session, 1 + pageRows) &&
                       HintBar::of(session) == hintBar;
            },
            deadline))
            << session.screenDump();
        EXPECT_FALSE(session.cursorVisible());
    }

    void expectLeavesOnX() {
        session.send("x");
        EXPECT_EQ(session.waitForExit(), 0) << session.screenDump();
        EXPECT_TRUE(screenIsBlank(session)) << session.screenDump();
        EXPECT_TRUE(session.cursorVisible());
        EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()));
    }

    // Random bytes that neither end the run nor raise a signal: no x, X or Escape, none of
    // the terminal's signal characters, and none of the 8-bit introducers (CSI, SS3, DCS,
    // OSC), which would rightly swallow the keys that follow until a sequence ends.
    std::string randomPaste(std::size_t size) const {
        const termios settings = session.currentSettings();
        std::string excluded = "xX\x1b\x9b\x8f\x90\x9d"s;
        for (const int signal : {VINTR, VQUIT, VSUSP}) {
            excluded += static_cast<char>(settings.c_cc[signal]);
        }
        std::mt19937 generator(20240601);
        std::uniform_int_distribution<int> byte(0, 255);
        std::string paste;
        while (paste.size() < size) {
            const char next = static_cast<char>(byte(generator));
            if (excluded.find(next) == std::string::npos) {
                paste += next;
            }
        }
        return paste;
    }

    PtySession session;
    HintBar hintBar;
};

constexpr std::size_t pasteSize = 100 * 1024;

TEST(HostileInput, PasteOfRandomBytesWhileViewing) {
    Viewer viewer;
    ASSERT_NO_FATAL_FAILURE(viewer.start());
    viewer.session.send(viewer.randomPaste(pasteSize));
    viewer.expectAnswersKeys(floodDeadline);
    viewer.expectLeavesOnX();
}

TEST(HostileInput, PasteOfRandomBytesIntoThePrompt) {
    Viewer viewer;
    ASSERT_NO_FATAL_FAILURE(viewer.start());
    ASSERT_NO_FATAL_FAILURE(viewer.openPrompt());
    viewer.session.send(viewer.randomPaste(pasteSize));
    viewer.expectAnswersKeys(floodDeadline);
    viewer.expectLeavesOnX();
}

TEST(HostileInput, TenThousandPageDowns) {
    std::string burst;
    for (int press = 0; press < 10000; ++press) {
        burst += xterm::pageDown;
    }
    Viewer viewer;
    ASSERT_NO_FATAL_FAILURE(viewer.start());
    PtySession& session = viewer.session;
    session.send(burst);
    EXPECT_TRUE(session.waitFor([&] { return showsPage(session, lastPageTop); }, floodDeadline))
        << session.screenDump();
    viewer.expectAnswersKeys(floodDeadline);
    viewer.expectLeavesOnX();
}

struct SplitCase {
    std::string_view sequence;
    // The document line on the first row after the key, pressed on the first page.
    int top;
};

const SplitCase splitCases[] = {
    {xterm::pageDown, 1 + pageRows},       {xterm::controlEnd, lastPageTop},
    {xterm::endApplication, lastPageTop},  {xterm::down, 2},
    {xterm::controlPageDown, lastPageTop},
};

// Each piece is a write of its own, as from a terminal that splits a sequence; the viewer
// may read the pieces apart or together and must give the same key either way.
TEST(HostileInput, SequencesWrittenInTwoPiecesAtEveryByte) {
    Viewer viewer;
    ASSERT_NO_FATAL_FAILURE(viewer.start());
    PtySession& session = viewer.session;
    for (const SplitCase& split : splitCases) {
        for (std::size_t cut = 1; cut < split.sequence.size(); ++cut) {
            session.send("7");
            ASSERT_TRUE(session.waitFor([&] { return showsPage(session, 1); }))
                << session.screenDump();
            session.send(split.sequence.substr(0, cut));
            session.send(split.sequence.substr(cut));
            EXPECT_TRUE(session.waitFor([&] { return showsPage(session, split.top); }))
                << testing::PrintToString(std::string(split.sequence)) << " cut after " << cut
                << session.screenDump();
        }
    }
    viewer.expectLeavesOnX();
}

TEST(HostileInput, EscapeFollowedByNothingEndsTheRun) {
    Viewer viewer;
    ASSERT_NO_FATAL_FAILURE(viewer.start());
    PtySession& session = viewer.session;
    session.send(xterm::escape);
    EXPECT_EQ(session.waitForExit(), 0) << session.screenDump();
    EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()));
}

struct StrayCase {
    const char* name;
    std::string bytes;
    bool intoPrompt;
    // The bytes end the prompt: nothing more is sent until the hint bar is back, so that
    // the last of them is followed by nothing.
    bool endPrompt = false;
};

const StrayCase strayCases[] = {
    {"Escape followed by nothing ends the prompt, not the run", "\x1b", true, true},
    {"a NUL byte", "\0"s, false},
    {"a NUL byte in the prompt", "ab\0"s, true},
    {"invalid UTF-8", "\xc3(\xff\xfe\xed\xa0\x80\xc0\x80\xf8\x88\x80\x80\x80\x80\xc3", false},
    {"invalid UTF-8 in the prompt", "\xc3(\xff\xfe\xed\xa0\x80\xc0\x80\xe2\x96", true},
    {"control bytes", "\x01\x02\x04\x05\x0e\x0f\x11\x13\x16\x17\x7f"s, false},
    {"truncated and over-long sequences",
     "\x1b[\x1b[1;\x1bO\x1b[[\x1b[" + std::string(400, '1') + "~\x1b[" + std::string(300, ';') +
         "5~",
     false},
    // Sequences that crashed the key library or made it invent a key.
    {"intermediate before a cursor final", "\x1b[ A\x1b[1$C\x1b[ Z", false},
    {"private marker before a cursor final", "\x1b[?H\x1b[>1;2C\x1b[=Z", false},
};

TEST(HostileInput, StrayBytesLeaveTheViewerAnswering) {
    for (const StrayCase& stray : strayCases) {
        SCOPED_TRACE(stray.name);
        Viewer viewer;
        ASSERT_NO_FATAL_FAILURE(viewer.start());
        if (stray.intoPrompt) {
            ASSERT_NO_FATAL_FAILURE(viewer.openPrompt());
        }
        viewer.session.send(stray.bytes);
        if (stray.endPrompt) {
            viewer.waitForHintBar();
        }
        viewer.expectAnswersKeys();
        viewer.expectLeavesOnX();
    }
}

} // namespace
} // namespace e2e

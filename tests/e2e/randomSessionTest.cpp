// Random sessions, seeded: keys in both of their forms, searches, clicks, the wheel, pastes,
// resizes and stops. Every few steps the terminal must look, cell for cell and cursor and
// all, as it does once the viewer has drawn it again from nothing after a SIGWINCH: each
// frame must bring the terminal to what the whole screen drawn anew shows.
#include "ptyHarness.h"
#include "xtermKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {
namespace {

using namespace std::chrono_literals;

struct SessionCase {
    const char* term;
    const char* lang;
    unsigned seed;
    // With --screen-reader, the cursor shown on the attention's cell through every frame.
    bool screenReader = false;
};

const SessionCase sessionCases[] = {
    {"xterm-256color", "C.UTF-8", 1},       {"tmux-256color", "C", 2},
    {"screen-256color", "C.UTF-8", 3},      {"linux", "C.UTF-8", 4},
    {"rxvt-unicode-256color", "C", 5},      {"vt220", "C.UTF-8", 6},
    {"xterm-256color", "C.UTF-8", 7, true}, {"linux", "C", 8, true},
};

// Every key but those that leave, as an xterm sends it in either cursor mode.
const std::vector<std::string_view> keys{xterm::pageDown,
                                         xterm::pageUp,
                                         xterm::down,
                                         xterm::up,
                                         xterm::downApplication,
                                         xterm::upApplication,
                                         xterm::home,
                                         xterm::end,
                                         xterm::homeApplication,
                                         xterm::endApplication,
                                         xterm::right,
                                         xterm::left,
                                         xterm::controlEnd,
                                         xterm::controlPageUp,
                                         xterm::insert,
                                         xterm::deleteKey,
                                         xterm::f1,
                                         xterm::f3,
                                         xterm::enter,
                                         xterm::tab,
                                         "1",
                                         "2",
                                         "3",
                                         "7",
                                         "8",
                                         "9",
                                         "+",
                                         "-",
                                         "f",
                                         "b",
                                         "n",
                                         "q",
                                         " "};

const std::vector<std::string> words{"order", "the", "zzz", "Page", "x"};

// Until the viewer sleeps in its wait with nothing written for a while: all that it had
// to do for what came before is on the screen.
void settle(PtySession& session) {
    std::size_t bytes = session.bytesShown();
    auto quietSince = pty::Clock::now();
    session.waitFor([&] {
        if (session.bytesShown() != bytes || session.processState() != 'S') {
            bytes = session.bytesShown();
            quietSince = pty::Clock::now();
            return false;
        }
        return pty::Clock::now() - quietSince >= 50ms;
    });
}

// The cells as they look: a cell never written shows as a space.
bool looksAlike(const ScreenSnapshot& a, const ScreenSnapshot& b) {
    if (a.rows != b.rows || a.columns != b.columns || a.cursorVisible != b.cursorVisible ||
        a.cursorRow != b.cursorRow || a.cursorColumn != b.cursorColumn) {
        return false;
    }
    for (std::size_t index = 0; index < a.cells.size(); ++index) {
        pty::SnapshotCell left = a.cells[index];
        pty::SnapshotCell right = b.cells[index];
        for (pty::SnapshotCell* cell : {&left, &right}) {
            if (cell->glyph.empty()) {
                cell->glyph = " ";
            }
        }
        if (!(left == right)) {
            return false;
        }
    }
    return true;
}

// One session of the case's entry, locale and seed, checked as it goes.
void runSession(const SessionCase& sessionCase) {
    Launch launch;
    launch.environment["TERM"] = sessionCase.term;
    launch.environment["LANG"] = sessionCase.lang;
    if (sessionCase.screenReader) {
        launch.arguments = {"--screen-reader"};
    }
    PtySession session(launch);
    std::mt19937 random(sessionCase.seed);
    const auto pick = [&random](std::size_t count) {
        return static_cast<std::size_t>(random() % count);
    };
    const auto between = [&pick](int low, int high) {
        return low + static_cast<int>(pick(static_cast<std::size_t>(high - low + 1)));
    };
    settle(session);
    for (int step = 1; step <= 40; ++step) {
        const std::size_t action = pick(20);
        if (action < 12) {
            session.send(keys[pick(keys.size())]);
        } else if (action < 14) {
            session.send("s");
            settle(session);
            for (const char letter : words[pick(words.size())]) {
                session.send(std::string(1, letter));
                settle(session);
            }
            session.send(pick(3) == 0 ? xterm::escape : xterm::enter);
        } else if (action < 16) {
            // The page's rows only: a click on the hint bar's eXit would end the run.
            const bool wheel = pick(2) == 0;
            session.click(between(1, 23), between(1, 80), wheel ? between(4, 5) : 1);
        } else if (action < 17) {
            // Without bracketed paste the terminal types what is pasted, and an x would leave.
            const std::string& word = words[pick(words.size())];
            session.paste(word == "x" && !session.bracketsPastes() ? "zzz" : word);
        } else if (action < 19) {
            session.resize(between(20, 40), between(70, 130));
        } else {
            session.sendSignal(SIGTSTP);
            ASSERT_TRUE(session.waitFor([&] { return session.processState() == 'T'; }));
            session.writeOver("$ ls\r\nfoo  bar\r\n");
            session.sendSignal(SIGCONT);
        }
        settle(session);
        if (step % 4 == 0) {
            const ScreenSnapshot framed = session.snapshot();
            session.sendSignal(SIGWINCH);
            settle(session);
            ASSERT_TRUE(looksAlike(framed, session.snapshot()))
                << "step " << step << ", action " << action << "\n"
                << session.screenDump();
        }
    }
    session.send("x");
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()));
}

// Names the case in the test's listing.
void PrintTo(const SessionCase& sessionCase, std::ostream* out) {
    *out << sessionCase.term << " " << sessionCase.lang << " seed " << sessionCase.seed
         << (sessionCase.screenReader ? " --screen-reader" : "");
}

class RandomSession : public ::testing::TestWithParam<SessionCase> {};

TEST_P(RandomSession, EveryFrameLeavesWhatARedrawShows) {
    runSession(GetParam());
}

// Each case a test of its own, so that they run side by side.
INSTANTIATE_TEST_SUITE_P(Entries, RandomSession, ::testing::ValuesIn(sessionCases),
                         [](const ::testing::TestParamInfo<SessionCase>& entry) {
                             std::string name = std::string(entry.param.term) + "_" +
                                                entry.param.lang + "_" +
                                                std::to_string(entry.param.seed) +
                                                (entry.param.screenReader ? "_screenReader" : "");
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](unsigned char character) { return !std::isalnum(character); },
                                 '_');
                             return name;
                         });

} // namespace
} // namespace e2e

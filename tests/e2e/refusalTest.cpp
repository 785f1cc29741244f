// Terminals that lectern cannot use are refused before anything is changed: a message on
// standard error after the program's name, a non-zero status, nothing written to the
// terminal, its settings as found.
#include "ptyHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace e2e {
namespace {

void expectRefusedUntouched(PtySession& session, const std::string& name) {
    EXPECT_EQ(session.waitForExit(), 1) << name;
    EXPECT_EQ(session.bytesShown(), 0u) << name << session.screenDump();
    EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings())) << name;
    const std::string& errors = session.errors();
    EXPECT_TRUE(errors.starts_with("lectern: ")) << name << ": " << errors;
    EXPECT_TRUE(errors.ends_with("\n")) << name << ": " << errors;
    // Every line fits the terminal, so that none wraps in the middle of a word.
    for (std::size_t start = 0; start < errors.size();) {
        const std::size_t end = std::min(errors.find('\n', start), errors.size());
        EXPECT_LE(end - start, 80u) << name << ": " << errors;
        start = end + 1;
    }
}

struct SizeCase {
    int columns;
    int rows;
};

constexpr SizeCase tooSmall[] = {{60, 20}, {79, 25}, {80, 23}, {40, 30}};

TEST(Refusal, TerminalSmallerThan80x24IsRefusedNamingItsSize) {
    for (const SizeCase& size : tooSmall) {
        const std::string name = std::to_string(size.columns) + "x" + std::to_string(size.rows);
        Launch launch;
        launch.columns = size.columns;
        launch.rows = size.rows;
        launch.captureErrors = true;
        PtySession session(launch);
        expectRefusedUntouched(session, name);
        // The same words as the notice of a terminal made too small while lectern runs.
        EXPECT_EQ(session.errors(),
                  "lectern: a terminal of at least 80x24 is needed; this one is " + name + "\n");
    }
}

struct TermCase {
    const char* name;
    // Absent when TERM is not set at all.
    const char* term;
    // What the message must mention.
    const char* mentions;
};

constexpr TermCase unusableTerms[] = {
    {"TERM not set", nullptr, "TERM"},
    {"TERM empty", "", "TERM"},
    {"TERM unknown", "no-such-terminal-type", "no-such-terminal-type"},
    {"TERM unknown, of no family that a built-in entry stands in for", "hyperterm-9",
     "hyperterm-9"},
    {"TERM without cursor movement", "dumb", "dumb"},
};

TEST(Refusal, TerminalTypeThatCannotBeUsedIsRefused) {
    for (const TermCase& termCase : unusableTerms) {
        Launch launch;
        launch.captureErrors = true;
        if (termCase.term == nullptr) {
            launch.environment.erase("TERM");
        } else {
            launch.environment["TERM"] = termCase.term;
        }
        PtySession session(launch);
        expectRefusedUntouched(session, termCase.name);
        EXPECT_NE(session.errors().find(termCase.mentions), std::string::npos)
            << termCase.name << ": " << session.errors();
        // The command that works, whole on a line of its own.
        EXPECT_NE(session.errors().find("\n  TERM=xterm-256color lectern\n"), std::string::npos)
            << termCase.name << ": " << session.errors();
    }
}

} // namespace
} // namespace e2e

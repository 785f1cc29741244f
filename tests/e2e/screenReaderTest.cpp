// --screen-reader: the cursor shown where the user's attention has gone, for screen readers
// that follow it, after every kind of move; and without the option the cursor hidden as ever.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"
#include "xtermKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {
namespace {

const std::string foundWord = "quotation";

// The line from which a search after the last page first finds the word, wrapping to the
// start, and the word's column on the screen, where the page row's leading space comes first.
std::pair<int, int> foundCell() {
    const std::vector<std::string>& lines = documentLines();
    for (int line = 1; line <= documentLineCount; ++line) {
        const std::string& text = lines[static_cast<std::size_t>(line - 1)];
        const std::size_t at = text.find(foundWord);
        if (at != std::string::npos) {
            const int top = pageTopFor(line);
            return {line - top + 1, static_cast<int>(characterCount(text.substr(0, at))) + 2};
        }
    }
    return {};
}

struct Step {
    const char* name;
    std::string keys;
    // What the screen shows once the keys have had their effect.
    std::function<bool(const PtySession&)> shows;
    // The cell that the attention goes to, where the screen reader's cursor stands.
    std::pair<int, int> cell;
    // At the prompt the cursor is shown in its field, with or without the option.
    bool prompt = false;
};

std::vector<Step> steps() {
    const std::pair<int, int> pageStart{1, 1};
    return {
        {"start-up",
         "",
         [](const PtySession& s) { return showsFirstPageAroundCreditBox(s) && showsHintBar(s); },
         {20, 25}},
        {"Page Down", std::string(xterm::pageDown),
         [](const PtySession& s) { return showsPage(s, secondPageTop); }, pageStart},
        {"F1", std::string(xterm::f1), showsHelpBox, {12, 5}},
        {"Down after the help box", std::string(xterm::down),
         [](const PtySession& s) { return showsPage(s, secondPageTop + 1); }, pageStart},
        {"the prompt",
         "s",
         [](const PtySession& s) { return showsSearchPrompt(s) && searchField(s).empty(); },
         {25, 33},
         true},
        {"typing at the prompt",
         "zqxj",
         [](const PtySession& s) { return showsSearchPrompt(s) && searchField(s) == "zqxj"; },
         {25, 37},
         true},
        {"not found",
         std::string(xterm::enter),
         [](const PtySession& s) {
             return s.rowText(23).find(">zqxj< Not Found") != std::string::npos && showsHintBar(s);
         },
         {23, 33}},
        {"End", std::string(xterm::end),
         [](const PtySession& s) { return showsPage(s, lastPageTop); }, pageStart},
        {"the prompt again",
         "s",
         [](const PtySession& s) { return showsSearchPrompt(s) && searchField(s).empty(); },
         {25, 33},
         true},
        {"found", foundWord + std::string(xterm::enter),
         [](const PtySession& s) {
             return s.rowText(foundCell().first).find(foundWord) != std::string::npos &&
                    showsHintBar(s);
         },
         foundCell()},
    };
}

std::string cursorText(const PtySession& session) {
    return "\ncursor at " + std::to_string(session.cursor().first) + "," +
           std::to_string(session.cursor().second) +
           (session.cursorVisible() ? ", shown" : ", hidden");
}

TEST(ScreenReader, TheCursorStandsWhereTheAttentionWentAfterEachKindOfMove) {
    Launch launch;
    launch.arguments = {"--screen-reader"};
    PtySession session(launch);
    for (const Step& step : steps()) {
        session.send(step.keys);
        EXPECT_TRUE(session.waitFor([&] {
            return step.shows(session) && session.cursorVisible() && session.cursor() == step.cell;
        })) << step.name
            << cursorText(session) << session.screenDump();
    }
    session.send("x");
    EXPECT_EQ(session.waitForExit(), 0);
    // The cursor was never hidden, and the rest is put back as ever.
    EXPECT_TRUE(session.cursorVisible());
    EXPECT_FALSE(session.showsAlternateScreen());
    EXPECT_TRUE(session.penIsDefault());
    EXPECT_TRUE(session.wrapsAtRightMargin());
    EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()));
}

// The same moves without the option: the cursor stays hidden, except in the prompt's field.
TEST(ScreenReader, WithoutTheOptionTheCursorStaysHidden) {
    PtySession session;
    for (const Step& step : steps()) {
        session.send(step.keys);
        EXPECT_TRUE(session.waitFor([&] {
            return step.shows(session) && session.cursorVisible() == step.prompt &&
                   (!step.prompt || session.cursor() == step.cell);
        })) << step.name
            << cursorText(session) << session.screenDump();
    }
    session.send("x");
    EXPECT_EQ(session.waitForExit(), 0);
}

} // namespace
} // namespace e2e

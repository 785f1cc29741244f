// The mouse as the emulated terminal reports it once lectern has asked for reports: the
// wheel moves the page, a click on a label of the hint bar acts as the label's key, a click
// in the search prompt's field moves its cursor, and nothing else runs a command. With
// --no-mouse the terminal keeps the mouse.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace e2e {
namespace {

// Buttons as the emulated terminal numbers them.
constexpr int rightButton = 3;
constexpr int wheelUp = 4;
constexpr int wheelDown = 5;

const char* const locales[] = {"C.UTF-8", "C"};

Launch inLocale(const char* lang) {
    Launch launch;
    launch.environment["LANG"] = lang;
    return launch;
}

// Brings the page to the one that starts at top, by keys.
bool goTo(PtySession& session, int top) {
    session.send(top == lastPageTop ? "1" : "7");
    if (top == secondPageTop) {
        if (!session.waitFor([&] { return showsPage(session, 1); })) {
            return false;
        }
        session.send("3");
    }
    return session.waitFor([&] { return showsPage(session, top); });
}

bool rowHolds(const PtySession& session, int row, const std::string& text) {
    return session.rowText(row).find(text) != std::string::npos;
}

// The help box's first text, in whatever glyphs the entry draws its frame.
bool showsHelpText(const PtySession& session) {
    return rowHolds(session, 13, "The keys that will allow you to navigate");
}

void startViewer(PtySession& session) {
    ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }))
        << session.screenDump();
    ASSERT_TRUE(session.reportsMouse());
}

TEST(Mouse, AWheelNotchMovesThePageThreeLinesUnderEveryEntryAndLocale) {
    for (const char* term :
         {"xterm-256color", "tmux-256color", "screen-256color", "rxvt-unicode-256color", "linux"}) {
        for (const char* lang : locales) {
            SCOPED_TRACE(std::string(term) + " " + lang);
            Launch launch = inLocale(lang);
            launch.environment["TERM"] = term;
            PtySession session(launch);
            startViewer(session);
            session.click(12, 40, wheelDown);
            EXPECT_TRUE(session.waitFor([&] { return showsPage(session, 4); }))
                << session.screenDump();
            // Over the hint bar the wheel is still the wheel.
            session.click(24, 20, wheelDown);
            EXPECT_TRUE(session.waitFor([&] { return showsPage(session, 7); }))
                << session.screenDump();
            session.click(2, 2, wheelUp);
            EXPECT_TRUE(session.waitFor([&] { return showsPage(session, 4); }))
                << session.screenDump();
            session.send("1");
            ASSERT_TRUE(session.waitFor([&] { return showsPage(session, lastPageTop); }));
            session.click(12, 40, wheelUp);
            EXPECT_TRUE(session.waitFor([&] { return showsPage(session, lastPageTop - 3); }))
                << session.screenDump();
            session.send("x");
            EXPECT_EQ(session.waitForExit(), 0);
        }
    }
}

struct LabelCase {
    const char* name;
    int row;
    int column;
    int from; // the first line of the page before the click, or 0 for the page as it stands
    std::function<bool(const PtySession&)> after;
};

std::function<bool(const PtySession&)> pageFrom(int top, int foreground = 7, int background = 1) {
    return
        [=](const PtySession& session) { return showsPage(session, top, foreground, background); };
}

// The labels that change the colours come last, so that every page before them is in the
// colours of start-up.
const LabelCase labelCases[] = {
    {"up arrow", 25, 3, secondPageTop, pageFrom(secondPageTop - 1)},
    {"down arrow", 25, 16, 1, pageFrom(2)},
    {"[PgDn]", 25, 30, 1, pageFrom(secondPageTop)},
    {"[PgUp]", 25, 44, secondPageTop, pageFrom(1)},
    {"[Home]", 25, 65, lastPageTop, pageFrom(1)},
    {"[End]", 25, 78, 1, pageFrom(lastPageTop)},
    {"[F1]=Help", 24, 5, 1, showsHelpText},
    {"Search", 24, 20, 1, showsSearchPrompt},
    {"Next", 24, 31, 1,
     [](const PtySession& session) {
         return session.rowText(1) != pageRow(1) && rowHolds(session, 24, "eXit");
     }},
    {"Foreground", 24, 51, 1, pageFrom(1, 0, 1)},
    {"Background", 24, 59, 0, pageFrom(1, 0, 2)},
};

TEST(Mouse, AClickOnAHintLabelActsAsItsKey) {
    for (const char* lang : locales) {
        PtySession session(inLocale(lang));
        startViewer(session);
        for (const LabelCase& label : labelCases) {
            SCOPED_TRACE(std::string(label.name) + " " + lang);
            if (label.from != 0) {
                ASSERT_TRUE(goTo(session, label.from)) << session.screenDump();
            }
            session.click(label.row, label.column);
            EXPECT_TRUE(session.waitFor([&] { return label.after(session); }))
                << session.screenDump();
            if (showsSearchPrompt(session)) {
                session.send("\r");
                ASSERT_TRUE(session.waitFor([&] { return !showsSearchPrompt(session); }));
            }
        }
        session.click(24, 77);
        EXPECT_EQ(session.waitForExit(), 0) << "eXit";
    }
}

// Each of these would have been a command had it been taken for a key, or would have opened
// the help box as a key that the table does not know.
TEST(Mouse, OtherClicksRunNoCommandAndOpenNoBox) {
    PtySession session;
    startViewer(session);
    session.click(5, 40);               // on the page
    session.click(24, 13);              // between two labels
    session.click(24, 77, rightButton); // eXit with the right button
    session.click(25, 30, 2);           // [PgDn] with the middle button
    session.send("\x1b[<0;20;24m");     // a release alone on Search
    session.send("\x1b[<32;42;24M");    // a drag over Foreground
    session.send("\x1b[<0;100;24M");    // a click right of the screen
    // The prompt draws on the hint bar alone: the page and the credit box over it are still
    // those of start-up once everything before it has been read.
    session.send("s");
    ASSERT_TRUE(session.waitFor([&] { return showsSearchPrompt(session); }))
        << session.screenDump();
    EXPECT_TRUE(showsFirstPageAroundCreditBox(session)) << session.screenDump();
    EXPECT_TRUE(rowHolds(session, 21, "Read it all, then pass it on!")) << session.screenDump();
    session.send("\r");
    ASSERT_TRUE(session.waitFor([&] { return showsHintBar(session); }));
    session.send("x");
    EXPECT_EQ(session.waitForExit(), 0);
}

TEST(Mouse, AClickInThePromptsFieldMovesItsCursorAndEscReturnEndsTheInput) {
    PtySession session;
    startViewer(session);
    session.send("s");
    ASSERT_TRUE(session.waitFor([&] { return showsSearchPrompt(session); }));
    const std::string word = "abcdef";
    session.send(word);
    ASSERT_TRUE(session.waitFor([&] { return session.rowText(25, 33, 38) == word; }));
    session.click(25, 35);
    EXPECT_TRUE(session.waitFor([&] { return session.cursor() == std::make_pair(25, 35); }))
        << session.cursor().first << "," << session.cursor().second << session.screenDump();
    session.send("X");
    EXPECT_TRUE(session.waitFor([&] { return session.rowText(25, 33, 38) == "abXdef"; }))
        << session.screenDump();
    EXPECT_EQ(session.cursor(), std::make_pair(25, 36));
    // "[Esc]=Return" stands in columns 35 to 46 of row 24: Escape ends the input, and the
    // word is searched for.
    session.click(24, 40);
    EXPECT_TRUE(session.waitFor([&] { return rowHolds(session, 23, ">abxdef< Not Found"); }))
        << session.screenDump();
    EXPECT_TRUE(showsHintBar(session));
    session.send("x");
    EXPECT_EQ(session.waitForExit(), 0);
}

TEST(Mouse, NoMouseLeavesTheMouseToTheTerminal) {
    Launch launch;
    launch.arguments = {"--no-mouse"};
    PtySession session(launch);
    ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }));
    EXPECT_FALSE(session.reportsMouse());
    // Reports that the terminal sends all the same are read and dropped.
    session.send("\x1b[<65;40;12M\x1b[<0;77;24M\x1b[M `,");
    session.send("2");
    EXPECT_TRUE(session.waitFor([&] { return showsPage(session, 2); })) << session.screenDump();
    EXPECT_TRUE(session.bracketsPastes()) << "pastes are still bracketed";
    session.send("x");
    EXPECT_EQ(session.waitForExit(), 0);
}

} // namespace
} // namespace e2e

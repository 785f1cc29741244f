// Pastes as the emulated terminal brackets them once lectern has asked: ignored whole while
// reading, typed into the field at the search prompt, in either locale.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"

#include <gtest/gtest.h>

#include <string>

namespace e2e {
namespace {

const char* const locales[] = {"C.UTF-8", "C"};

Launch inLocale(const char* lang) {
    Launch launch;
    launch.environment["LANG"] = lang;
    return launch;
}

void startViewer(PtySession& session) {
    ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }))
        << session.screenDump();
    ASSERT_TRUE(session.bracketsPastes());
}

// Each paste spells commands: x and Escape leave, the digits, Enter and + move, f and b
// recolour, s opens the prompt and h opens the help box.
TEST(Paste, WhileReadingRunsNoCommandAndDrawsNothing) {
    for (const char* lang : locales) {
        SCOPED_TRACE(lang);
        PtySession session(inLocale(lang));
        startViewer(session);
        session.paste("taxes");
        session.paste("plain\r3+fb");
        session.paste("\x1b[6~\x1b");
        session.paste("help");
        // The prompt draws on the hint bar alone: the page and the credit box are still those
        // of start-up once the pastes before it have been read.
        session.send("s");
        ASSERT_TRUE(session.waitFor([&] { return showsSearchPrompt(session); }))
            << session.screenDump();
        EXPECT_TRUE(showsFirstPageAroundCreditBox(session)) << session.screenDump();
        EXPECT_NE(session.rowText(21).find("Read it all, then pass it on!"), std::string::npos)
            << session.screenDump();
        EXPECT_EQ(searchField(session), "");
        session.send("\r");
        ASSERT_TRUE(session.waitFor([&] { return !showsSearchPrompt(session); }));
        session.send("x");
        EXPECT_EQ(session.waitForExit(), 0);
    }
}

struct PromptPaste {
    const char* name;
    std::string pasted;
    std::string shown; // in the field afterwards
};

const PromptPaste promptPastes[] = {
    {"a word that holds the exit key", "taxes", "taxes"},
    {"a word that would close the prompt and page", "plain", "plain"},
    {"control characters dropped", "ta\txes\r\n", "taxes"},
    {"Escape and a key sequence as text", "a\x1b[6~b", "a[6~b"},
    {"cut at the end of the field", std::string(50, 'w'), std::string(47, 'w')},
};

TEST(Paste, AtThePromptTypesIntoTheFieldAndTheEnterKeySearches) {
    for (const char* lang : locales) {
        for (const PromptPaste& paste : promptPastes) {
            SCOPED_TRACE(std::string(paste.name) + " " + lang);
            PtySession session(inLocale(lang));
            startViewer(session);
            session.send("s");
            ASSERT_TRUE(session.waitFor([&] { return showsSearchPrompt(session); }));
            session.paste(paste.pasted);
            EXPECT_TRUE(session.waitFor([&] { return searchField(session) == paste.shown; }))
                << session.screenDump();
            const int cursorColumn = std::min(33 + static_cast<int>(paste.shown.size()), 80);
            EXPECT_EQ(session.cursor(), std::make_pair(25, cursorColumn));
            // The prompt is still open: a key typed after the paste edits the field.
            session.send("\x7f");
            const std::string edited = paste.shown.substr(0, paste.shown.size() - 1);
            EXPECT_TRUE(session.waitFor([&] { return searchField(session) == edited; }))
                << session.screenDump();
            session.send("\r");
            EXPECT_TRUE(session.waitFor([&] {
                return !showsSearchPrompt(session) &&
                       (session.rowText(23).find("Not Found") != std::string::npos ||
                        session.rowText(1) != pageRow(1));
            })) << session.screenDump();
            session.send("x");
            EXPECT_EQ(session.waitForExit(), 0);
        }
    }
}

TEST(Paste, AWordPastedIsFoundAsTyped) {
    PtySession session;
    startViewer(session);
    session.send("s");
    ASSERT_TRUE(session.waitFor([&] { return showsSearchPrompt(session); }));
    session.paste("quotation");
    ASSERT_TRUE(session.waitFor([&] { return searchField(session) == "quotation"; }));
    session.send("\r");
    int matchLine = 0;
    for (int line = 13; line <= documentLineCount && matchLine == 0; ++line) {
        if (documentLines()[static_cast<std::size_t>(line - 1)].find("quotation") !=
            std::string::npos) {
            matchLine = line;
        }
    }
    ASSERT_NE(matchLine, 0);
    EXPECT_TRUE(session.waitFor([&] {
        for (int row = 1; row <= pageRows; ++row) {
            if (session.rowText(row) == pageRow(matchLine)) {
                return true;
            }
        }
        return false;
    })) << session.screenDump();
    session.send("x");
    EXPECT_EQ(session.waitForExit(), 0);
}

// An accented letter pasted in a UTF-8 locale is its code page 437 code, shown as itself.
TEST(Paste, AccentedLettersComeInTheirCodePageForm) {
    PtySession session;
    startViewer(session);
    session.send("s");
    ASSERT_TRUE(session.waitFor([&] { return showsSearchPrompt(session); }));
    session.paste("café€");
    EXPECT_TRUE(session.waitFor([&] { return searchField(session) == "café"; }))
        << session.screenDump();
    session.send("\r");
    ASSERT_TRUE(session.waitFor([&] { return !showsSearchPrompt(session); }));
    session.send("x");
    EXPECT_EQ(session.waitForExit(), 0);
}

// A terminal whose entry names no way to bracket pastes gets none, and its pastes arrive as
// the keys they have always been.
TEST(Paste, WithoutBracketingAPasteIsTyped) {
    Launch launch;
    launch.environment["TERM"] = "vt100";
    PtySession session(launch);
    // The entry has no colours: the text alone tells the pages apart.
    ASSERT_TRUE(session.waitFor([&] { return session.rowText(1) == pageRow(1); }))
        << session.screenDump();
    EXPECT_FALSE(session.bracketsPastes());
    EXPECT_FALSE(session.reportsMouse());
    session.paste("2");
    EXPECT_TRUE(session.waitFor([&] { return session.rowText(1) == pageRow(2); }))
        << session.screenDump();
    session.paste("x");
    EXPECT_EQ(session.waitForExit(), 0);
}

} // namespace
} // namespace e2e

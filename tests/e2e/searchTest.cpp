// Searching from the keyboard: the prompt on row 25, the word typed key by key, the match in
// bright colour on the page that holds it, repeats, and the word that is not there.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"
#include "xtermKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace e2e {
namespace {

constexpr int fieldColumn = 33;
const std::string promptLabel = "Enter word to be searched for:";

std::string asciiLowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

std::string asciiUpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return text;
}

struct Match {
    int line = 0;
    // Character position of the match within its line, from 1.
    int position = 0;
};

// Where the next search for a lower-case ASCII word finds it: from the line after the current
// one to the end, then from line 1 to the current line.
Match findAfter(const std::string& word, int current) {
    const std::vector<std::string>& lines = documentLines();
    for (int step = 1; step <= documentLineCount; ++step) {
        const int line = (current + step - 1) % documentLineCount + 1;
        const std::string& text = lines[static_cast<std::size_t>(line - 1)];
        const std::size_t at = asciiLowerCase(text).find(word);
        if (at != std::string::npos && !text.empty()) {
            return {line, static_cast<int>(characterCount(text.substr(0, at))) + 1};
        }
    }
    return {};
}

// The runs of at least five ASCII letters on a line.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = start;
        while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        if (end - start >= 5) {
            words.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

// The first word of a line from line on.
std::string wordFrom(int line) {
    const std::vector<std::string>& lines = documentLines();
    for (std::size_t i = static_cast<std::size_t>(line - 1); i < lines.size(); ++i) {
        const std::vector<std::string> words = wordsOf(lines[i]);
        if (!words.empty()) {
            return words.front();
        }
    }
    return {};
}

// A word, in lower case, that two or three lines hold, the first of them after the first page.
std::string rareWord() {
    const std::vector<std::string>& lines = documentLines();
    for (std::size_t i = pageRows; i < lines.size(); ++i) {
        for (const std::string& word : wordsOf(asciiLowerCase(lines[i]))) {
            const auto holders =
                std::count_if(lines.begin(), lines.end(), [&](const std::string& text) {
                    return asciiLowerCase(text).find(word) != std::string::npos;
                });
            if (holders >= 2 && holders <= 3) {
                return word;
            }
        }
    }
    return {};
}

// Whether the page that holds the match shows, in light grey on blue, with the matched
// characters alone in bright white; and the hint bar is back.
bool showsMatch(const PtySession& session, const Match& match, std::size_t length) {
    const int top = pageTopFor(match.line);
    const int matchRow = match.line - top + 1;
    const int bright = static_cast<int>(length);
    for (int row = 1; row <= pageRows; ++row) {
        const std::string foregrounds = row == matchRow
                                            ? colourRun(7, match.position) + colourRun(15, bright) +
                                                  colourRun(7, 80 - match.position - bright)
                                            : colourRun(7, 80);
        if (session.rowText(row) != pageRow(top + row - 1) ||
            session.rowForegrounds(row) != foregrounds ||
            session.rowBackgrounds(row) != colourRun(1, 80)) {
            return false;
        }
    }
    return showsHintBar(session);
}

bool showsPrompt(const PtySession& session, const std::string& field, int cursorColumn) {
    const std::string row24 = std::string(34, ' ') + "[Esc]=Return" + std::string(34, ' ');
    const std::string row25 =
        promptLabel + "  " + field + std::string(47 - field.size(), ' ') + " ";
    return session.rowText(24) == row24 && session.rowText(25) == row25 &&
           session.rowForegrounds(24) == colourRun(7, 80) &&
           session.rowBackgrounds(24) == colourRun(0, 80) &&
           session.rowForegrounds(25).substr(0, 79) == colourRun(7, 79) &&
           session.rowBackgrounds(25).substr(0, 79) == colourRun(0, 79) &&
           session.cursorVisible() && session.cursor() == std::make_pair(25, cursorColumn);
}

// Opens the prompt with the key given and types the word one key at a time, each once the
// field shows the one before it, as a person types.
::testing::AssertionResult typeSearch(PtySession& session, std::string_view opener,
                                      const std::string& word) {
    session.send(opener);
    if (!session.waitFor([&] { return showsPrompt(session, "", fieldColumn); })) {
        return ::testing::AssertionFailure() << "no prompt" << session.screenDump();
    }
    for (std::size_t typed = 1; typed <= word.size(); ++typed) {
        session.send(word.substr(typed - 1, 1));
        if (!session.waitFor([&] {
                return showsPrompt(session, word.substr(0, typed),
                                   fieldColumn + static_cast<int>(typed));
            })) {
            return ::testing::AssertionFailure()
                   << "field does not show \"" << word.substr(0, typed) << "\""
                   << session.screenDump();
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult startViewer(PtySession& session) {
    if (session.waitFor([&] { return showsHintBar(session); })) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no hint bar" << session.screenDump();
}

TEST(Search, FindsATypedWordWhateverItsCaseAndShowsTheMatchBright) {
    for (const std::string_view opener : {std::string_view("s"), std::string_view("S"),
                                          std::string_view("/"), std::string_view("\\")}) {
        PtySession session;
        ASSERT_TRUE(startViewer(session));
        const std::string word = wordFrom(100);
        ASSERT_FALSE(word.empty());
        ASSERT_TRUE(typeSearch(session, opener, asciiUpperCase(word))) << opener;
        session.send(xterm::enter);
        const Match match = findAfter(asciiLowerCase(word), 12);
        EXPECT_TRUE(session.waitFor([&] { return showsMatch(session, match, word.size()); }))
            << opener << ": \"" << word << "\" at line " << match.line << ", position "
            << match.position << session.screenDump();
    }
}

TEST(Search, NAndF3RepeatTheSearchFromTheLineFound) {
    PtySession session;
    ASSERT_TRUE(startViewer(session));
    // A word that few lines hold, so that the repeats wrap around to the start.
    const std::string word = rareWord();
    ASSERT_FALSE(word.empty());
    ASSERT_TRUE(typeSearch(session, "s", word));
    session.send(xterm::enter);
    Match match = findAfter(word, 12);
    ASSERT_TRUE(session.waitFor([&] { return showsMatch(session, match, word.size()); }))
        << "\"" << word << "\" at line " << match.line << session.screenDump();
    for (const std::string_view repeat : {std::string_view("n"), xterm::f3, std::string_view("N"),
                                          std::string_view("n"), std::string_view("n")}) {
        session.send(repeat);
        match = findAfter(word, match.line);
        EXPECT_TRUE(session.waitFor([&] { return showsMatch(session, match, word.size()); }))
            << repeat << ": \"" << word << "\" at line " << match.line << session.screenDump();
    }
}

TEST(Search, StartsWithTheWordOrder) {
    PtySession session;
    ASSERT_TRUE(startViewer(session));
    session.send("n");
    const Match match = findAfter("order", 12);
    if (match.line == 0) {
        EXPECT_TRUE(session.waitFor([&] {
            return session.rowText(23) ==
                   std::string(31, ' ') + ">order< Not Found" + std::string(31, ' ') + " ";
        })) << session.screenDump();
    } else {
        EXPECT_TRUE(session.waitFor([&] { return showsMatch(session, match, 5); }))
            << "line " << match.line << session.screenDump();
    }
}

TEST(Search, EmptyWordGoesToTheNextLineThatHoldsText) {
    PtySession session;
    ASSERT_TRUE(startViewer(session));
    ASSERT_TRUE(typeSearch(session, "s", ""));
    session.send(xterm::enter);
    const Match match = findAfter("", 12);
    ASSERT_NE(match.line, 0);
    EXPECT_TRUE(session.waitFor([&] { return showsMatch(session, match, 0); }))
        << "line " << match.line << session.screenDump();
}

TEST(Search, BackspaceTakesBackTheLastKeyTyped) {
    PtySession session;
    ASSERT_TRUE(startViewer(session));
    const std::string word = asciiLowerCase(wordFrom(200));
    ASSERT_FALSE(word.empty());
    ASSERT_TRUE(typeSearch(session, "s", word + "q"));
    session.send(xterm::backspace);
    ASSERT_TRUE(session.waitFor([&] {
        return showsPrompt(session, word, fieldColumn + static_cast<int>(word.size()));
    })) << session.screenDump();
    session.send(xterm::enter);
    const Match match = findAfter(word, 12);
    EXPECT_TRUE(session.waitFor([&] { return showsMatch(session, match, word.size()); }))
        << session.screenDump();
}

struct EditStep {
    std::string_view key;
    // The field and the cursor's column afterwards, with word standing for the word searched.
    std::string fieldAfterWord;
    int cursorAfterWord;
};

struct EditCase {
    const char* name;
    // Typed after the word, before the editing steps.
    const char* extra;
    std::vector<EditStep> steps;
};

const EditCase editCases[] = {
    {"Left arrow back over a wrong letter, and the right one typed over it",
     "q",
     {{xterm::left, "q", 0},
      {"x", "x", 1},
      {xterm::left, "x", 0},
      {xterm::right, "x", 1},
      {xterm::leftApplication, "x", 0},
      {xterm::deleteKey, "", 0}}},
    {"Delete takes the letters under the cursor and pulls the rest left",
     "qz",
     {{xterm::left, "qz", 1},
      {xterm::left, "qz", 0},
      {xterm::deleteKey, "z", 0},
      {xterm::deleteKey, "", 0}}},
};

TEST(Search, ArrowKeysAndDeleteEditTheWordInPlace) {
    const std::string word = rareWord();
    ASSERT_FALSE(word.empty());
    const int wordEnd = fieldColumn + static_cast<int>(word.size());
    for (const EditCase& edit : editCases) {
        PtySession session;
        ASSERT_TRUE(startViewer(session));
        ASSERT_TRUE(typeSearch(session, "s", word + edit.extra)) << edit.name;
        for (std::size_t i = 0; i < edit.steps.size(); ++i) {
            const EditStep& step = edit.steps[i];
            session.send(step.key);
            EXPECT_TRUE(session.waitFor([&] {
                return showsPrompt(session, word + step.fieldAfterWord,
                                   wordEnd + step.cursorAfterWord);
            })) << edit.name
                << ", step " << i + 1 << session.screenDump();
        }
        session.send(xterm::enter);
        const Match match = findAfter(word, 12);
        EXPECT_TRUE(session.waitFor([&] { return showsMatch(session, match, word.size()); }))
            << edit.name << session.screenDump();
    }
}

TEST(Search, EscapeInThePromptSearchesAndDoesNotLeave) {
    PtySession session;
    ASSERT_TRUE(startViewer(session));
    const std::string word = asciiLowerCase(wordFrom(150));
    ASSERT_FALSE(word.empty());
    ASSERT_TRUE(typeSearch(session, "s", word));
    session.send(xterm::escape);
    const Match match = findAfter(word, 12);
    EXPECT_TRUE(session.waitFor([&] { return showsMatch(session, match, word.size()); }))
        << session.screenDump();
    // The viewer still runs: the next Escape, read by the viewer itself, ends it.
    session.send(xterm::escape);
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_TRUE(screenIsBlank(session)) << session.screenDump();
}

// Keys typed quickly, sent by a multiplexer or pasted without paste marks arrive in one read;
// each of them still goes into the field, and none of them runs as a command.
TEST(Search, KeysThatArriveTogetherAtThePromptAreAllTyped) {
    for (const std::string word : {"box", "zzq", "order form"}) {
        PtySession session;
        ASSERT_TRUE(startViewer(session));
        session.send("s");
        ASSERT_TRUE(session.waitFor([&] { return showsPrompt(session, "", fieldColumn); }));
        session.send(word);
        EXPECT_TRUE(session.waitFor([&] {
            return showsPrompt(session, word, fieldColumn + static_cast<int>(word.size()));
        })) << word
            << session.screenDump();
        // The word and Enter together: the search runs for the whole word.
        session.send(xterm::enter);
        const Match match = findAfter(word, 12);
        if (match.line > 0) {
            EXPECT_TRUE(session.waitFor([&] { return showsMatch(session, match, word.size()); }))
                << word << session.screenDump();
        } else {
            EXPECT_TRUE(session.waitFor([&] {
                return session.rowText(23).find(">" + word + "< Not Found") != std::string::npos;
            })) << word
                << session.screenDump();
        }
        session.send("x");
        EXPECT_EQ(session.waitForExit(), 0);
    }
}

struct MissingWord {
    const char* word;
    // Blank cells on each side of the message; with an odd length, column 80 keeps the page.
    int margin;
};

constexpr MissingWord missingWords[] = {
    {"zqxjv", 31},
    {"zqxj", 32},
    {"ZQXJKWV", 30},
};

TEST(Search, WordNotThereIsReportedCentredOnRow23) {
    for (const MissingWord& missing : missingWords) {
        const std::string pattern = asciiLowerCase(missing.word);
        ASSERT_EQ(findAfter(pattern, 12).line, 0) << pattern << " is in the document";
        PtySession session;
        ASSERT_TRUE(startViewer(session));
        // Down first, so that the page is whole: no credit box over it.
        session.send(xterm::down);
        ASSERT_TRUE(session.waitFor([&] { return showsPage(session, 2); })) << session.screenDump();
        ASSERT_TRUE(typeSearch(session, "s", missing.word));
        session.send(xterm::enter);

        const std::string message = ">" + pattern + "< Not Found";
        const std::string blanks(static_cast<std::size_t>(missing.margin), ' ');
        const int written = 2 * missing.margin + static_cast<int>(message.size());
        const std::string row23 =
            blanks + message + blanks + cellRange(pageRow(24), written + 1, 80);
        const std::string foregrounds = colourRun(15, written) + colourRun(7, 80 - written);
        EXPECT_TRUE(session.waitFor([&] {
            return session.rowText(23) == row23 && session.rowForegrounds(23) == foregrounds &&
                   session.rowBackgrounds(23) == colourRun(1, 80) && showsHintBar(session);
        })) << missing.word
            << session.screenDump();
        for (int row = 1; row < pageRows; ++row) {
            EXPECT_EQ(session.rowText(row), pageRow(row + 1)) << missing.word << ", row " << row;
        }
        // The page stays where it was: the next line down is line 3 at the top.
        session.send(xterm::down);
        EXPECT_TRUE(session.waitFor([&] { return showsPage(session, 3); }))
            << missing.word << session.screenDump();
    }
}

} // namespace
} // namespace e2e

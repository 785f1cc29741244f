// lectern built around documents of the tests' own, shorter than a page, a page long and a
// little longer: the first page, the End key and a search, on the real program; and around a
// text written with typographic punctuation.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"
#include "xtermKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace e2e {
namespace {

struct BuiltDocument {
    const char* name;
    int lineCount;
    // The line that holds the word searched for.
    int lanternLine;
};

const BuiltDocument builtDocuments[] = {
    {"oneLine", 1, 1},          {"fiveLines", 5, 3},
    {"twentyTwoLines", 22, 17}, {"twentyThreeLines", 23, 20},
    {"fortyLines", 40, 30},
};

std::vector<std::string> linesOf(const BuiltDocument& document) {
    std::ifstream file(std::string(LECTERN_TEST_DOCUMENTS) + "/" + document.name + ".txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string programOf(const BuiltDocument& document) {
    return std::string(LECTERN_TEST_PROGRAMS) + "/lectern-" + document.name;
}

// Row r shows line top + r - 1; past the end of the document, an empty row.
bool showsLinesFrom(const PtySession& session, const std::vector<std::string>& lines, int top) {
    for (int row = 1; row <= pageRows; ++row) {
        const std::size_t line = static_cast<std::size_t>(top + row - 1);
        std::string text = " ";
        if (line <= lines.size()) {
            text += lines[line - 1];
        }
        text.resize(80, ' ');
        if (session.rowText(row) != text || session.rowForegrounds(row) != colourRun(7, 80) ||
            session.rowBackgrounds(row) != colourRun(1, 80)) {
            return false;
        }
    }
    return true;
}

// The search prompt treats keys that arrive together as the end of the input, so the word is
// typed one key at a time, each once the field shows the one before.
void typeWord(PtySession& session, const std::string& word) {
    for (std::size_t typed = 1; typed <= word.size(); ++typed) {
        session.send(word.substr(typed - 1, 1));
        ASSERT_TRUE(session.waitFor([&] {
            return session.rowText(25, 33, 32 + static_cast<int>(typed)) == word.substr(0, typed);
        })) << session.screenDump();
    }
}

TEST(OtherDocument, FirstPageEndAndSearchFollowTheDocumentsOwnLength) {
    for (const BuiltDocument& document : builtDocuments) {
        SCOPED_TRACE(document.name);
        const std::vector<std::string> lines = linesOf(document);
        ASSERT_EQ(static_cast<int>(lines.size()), document.lineCount);
        PtySession session(Launch{}, programOf(document));
        ASSERT_TRUE(session.waitFor([&] { return showsHintBar(session); })) << session.screenDump();

        // Home paints the first page away from the credit box.
        session.send(xterm::home);
        ASSERT_TRUE(session.waitFor([&] { return showsLinesFrom(session, lines, 1); }))
            << session.screenDump();

        // The last page ends with the last line, or is the first page when there is no other.
        const int lastTop = std::max(1, document.lineCount - pageRows + 1);
        session.send(xterm::end);
        ASSERT_TRUE(session.waitFor([&] { return showsLinesFrom(session, lines, lastTop); }))
            << session.screenDump();

        // From the last page the search wraps around to the line that holds the word, and
        // shows it on the row that the page's clamp puts it on, in bright white.
        session.send("s");
        ASSERT_TRUE(session.waitFor([&] {
            return session.cursor() == std::pair{25, 33};
        })) << session.screenDump();
        typeWord(session, "lantern");
        session.send("\r");
        const int found = document.lanternLine;
        const int centre = std::clamp(found, 12, std::max(12, document.lineCount - 11));
        const int row = 12 - (centre - found);
        const std::string& text = lines[static_cast<std::size_t>(found - 1)];
        const int column = static_cast<int>(text.find("lantern")) + 2;
        ASSERT_TRUE(session.waitFor([&] {
            return session.rowText(row, column, column + 6) == "lantern" &&
                   session.rowForegrounds(row).substr(static_cast<std::size_t>(column - 1), 7) ==
                       colourRun(15, 7);
        })) << session.screenDump();
        EXPECT_TRUE(showsHintBar(session)) << session.screenDump();

        session.send("x");
        EXPECT_EQ(session.waitForExit(), 0);
    }
}

// Typographic quotes and dashes reach the screen and a pipe as the ASCII marks they stand for.
TEST(OtherDocument, TypographicPunctuationShowsInItsAsciiForms) {
    const std::vector<std::string> ascii = {
        "\"Lectern,\" she said - it's the reader's stand, 'for one book'.",
        "Pages 1-23 show the text; the form takes the last page.",
    };
    const std::string program = std::string(LECTERN_TEST_PROGRAMS) + "/lectern-typographicMarks";

    PtySession session(Launch{}, program);
    ASSERT_TRUE(session.waitFor([&] { return showsHintBar(session); })) << session.screenDump();
    session.send(xterm::home);
    EXPECT_TRUE(session.waitFor([&] { return showsLinesFrom(session, ascii, 1); }))
        << session.screenDump();
    session.send("x");
    EXPECT_EQ(session.waitForExit(), 0);

    const PipedRun run = runPiped({}, defaultEnvironment(), program);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, ascii[0] + "\n" + ascii[1] + "\n");
}

// Outside a UTF-8 locale a pipe gets what a terminal that cannot show Unicode shows: each
// glyph's nearest ASCII form, never the raw code page bytes.
TEST(OtherDocument, APipeOutsideUtf8GetsTheGlyphsAsciiForms) {
    const std::string program = std::string(LECTERN_TEST_PROGRAMS) + "/lectern-codePageGlyphs";
    pty::Environment environment = defaultEnvironment();
    environment.erase("LC_ALL");
    environment.erase("LC_CTYPE");
    environment["LANG"] = "C";
    const PipedRun ascii = runPiped({}, environment, program);
    EXPECT_EQ(ascii.status, 0);
    EXPECT_EQ(ascii.output, "Cafe a la carte, % price, straBe\n+-+ .:# d\n");

    environment["LANG"] = "C.UTF-8";
    const PipedRun utf8 = runPiped({}, environment, program);
    EXPECT_EQ(utf8.status, 0);
    EXPECT_EQ(utf8.output, "Caf\u00e9 \u00e0 la carte, \u00bd price, stra\u00dfe\n"
                           "\u250c\u2500\u2510 \u2591\u2592\u2593 \u266a\n");
}

} // namespace
} // namespace e2e

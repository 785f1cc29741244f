#include "console/console.h"
#include "console/testBackend.h"
#include "document/documentTable.h"
#include "viewer/hintBar.h"
#include "viewer/keyTable.h"
#include "viewer/pageView.h"
#include "viewer/search.h"
#include "viewer/textOps.h"
#include "viewer/viewState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// A document of 30 lines: the page can be centred on lines 12 to 19 only, so matches on
// lines 1 to 11 and 20 to 30 stand off row 12.
constexpr std::int16_t fixtureLineCount = 30;

// The number beside each entry is its line number, counted from 1, and the tests rely on it.
// Adding, removing or reordering entries changes the expected lines, rows and centres throughout.
DocumentTable fixtureDocument() {
    DocumentTable document{{
        " Fixture title",             // 1
        "",                           // 2
        " Gamma rays and gamma rays", // 3
        " kappa and kappa",           // 4
        " zeta one",                  // 5
        "",                           // 6
        " delta only here",           // 7
        " three without",             // 8
        " zeta two",                  // 9
        " quote \x81here\x81 end",    // 10
        " filler 11",                 // 11
        " omega centre",              // 12
        "",                           // 13
        " after the empty line",      // 14
        " filler 15",                 // 15
        " kappa",                     // 16
        " filler 17",                 // 17
        " accented \x84 small",       // 18, a small a-umlaut
        " filler 19",                 // 19
        " filler 20",                 // 20
        "",                           // 21
        "    three with",             // 22
        " filler 23",                 // 23
        " filler 24",                 // 24
        " sigma first",               // 25
        " filler 26",                 // 26
        " sigma second",              // 27
        " filler 28",                 // 28
        " filler 29",                 // 29
        " final words",               // 30
    }};
    decodeQuoteMarks(document);
    return document;
}

// Gives a colour in the form that rowForegrounds and rowBackgrounds use, one hexadecimal digit for
// each cell. The colour must be from 0 to 15, as the index is not checked.
char colourDigit(int colour) {
    return "0123456789abcdef"[colour];
}

// Row r of a page centred on centre, as drawPage leaves it.
std::string pageRow(const DocumentTable& document, int centre, int row) {
    const std::string& text = document.line(centre + row - 12);
    // One blank, the text and the filling make 80 cells. The cells behind the text are expected to
    // hold NUL, not blanks. The text must not exceed 79 characters, or the unsigned subtraction
    // wraps round to a huge count.
    return " " + text + std::string(79 - text.size(), '\0');
}

void expectPage(const DocumentTable& document, int centre) {
    for (int row = 1; row <= 23; ++row) {
        EXPECT_EQ(testBackend::rowText(row), pageRow(document, centre, row)) << "row " << row;
    }
}

// Element 0 is row 1, so row 23, where the message for a missing word goes, is the last element,
// at index 22.
std::vector<std::string> pageTexts() {
    std::vector<std::string> rows;
    for (int row = 1; row <= 23; ++row) {
        rows.push_back(testBackend::rowText(row));
    }
    return rows;
}

std::vector<std::string> pageForegrounds() {
    std::vector<std::string> rows;
    for (int row = 1; row <= 23; ++row) {
        rows.push_back(testBackend::rowForegrounds(row));
    }
    return rows;
}

struct FoundCase {
    const char* name;
    std::int16_t startLine;
    std::string pattern;
    int line;
    int column;
    int row;
    int shownCentre;
    std::int16_t fg = 7;
    std::int16_t bg = 1;
};

TEST(SearchFinder, BringsTheMatchOntoThePageInBrightColour) {
    const FoundCase cases[] = {
        {"found after the current line", 12, "kappa", 16, 2, 12, 16},
        {"found only by wrapping round", 12, "delta", 7, 2, 7, 12},
        {"found only on the current line, examined last", 12, "omega", 12, 2, 12, 12},
        {"the leftmost of two occurrences", 16, "kappa", 4, 2, 4, 12},
        {"a repeat on a line with two wraps to the same occurrence", 3, "gamma", 3, 2, 3, 12},
        {"the document's case is shown", 12, "gamma", 3, 2, 3, 12, 0, 7},
        {"a match below line 12 stands on its own row", 12, "zeta", 5, 2, 5, 12},
        {"a repeat starts after the line found, not the page centre", 5, "zeta", 9, 2, 9, 12},
        {"a match above lineCount - 11", 12, "sigma", 25, 2, 18, 19, 6, 2},
        {"a repeat from above lineCount - 11", 25, "sigma", 27, 2, 20, 19},
        {"a match on the last line", 12, "final", 30, 2, 23, 19},
        {"from the last line only the wrap-around scan runs", 30, "final", 30, 2, 23, 19},
        {"from the last line the wrap starts at line 1", 30, "fixture", 1, 2, 1, 12},
        {"from the initial centreLine 0", 0, "fixture", 1, 2, 1, 12},
        {"leading spaces match only where the text has them", 5, "   three", 22, 2, 15, 19},
        {"without them the earlier line matches", 5, "three", 8, 2, 8, 12},
        {"the empty pattern skips an empty line", 12, "", 14, 1, 12, 14},
        {"the empty pattern wraps round to line 1", 30, "", 1, 1, 1, 12},
        {"a double quote finds the decoded quote marks", 12, "\"", 10, 8, 10, 12},
        {"a small accented letter finds itself", 12, "\x84", 18, 11, 12, 18},
    };
    const DocumentTable document = fixtureDocument();
    for (const FoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        testBackend::install();
        ViewState state;
        state.centreLine = c.startLine;
        state.fgColour = c.fg;
        state.bgColour = c.bg;
        // No case expects column 40, so a search that failed to set the column would be noticed.
        state.matchColumn = 40;

        findNext(state, c.pattern, document, fixtureLineCount);

        EXPECT_EQ(state.centreLine, c.line);
        EXPECT_EQ(state.matchColumn, c.column);
        expectPage(document, c.shownCentre);
        for (int row = 1; row <= 23; ++row) {
            std::string foregrounds(80, colourDigit(c.fg));
            if (row == c.row) {
                // The page puts one blank before the text, so text column c is at index c of the
                // row. For kappa in column 2 the indexes 2 to 6 turn bright, going from 7 to f
                // with the default colours. An empty pattern replaces nothing.
                foregrounds.replace(static_cast<std::size_t>(c.column), c.pattern.size(),
                                    c.pattern.size(), colourDigit(c.fg + 8));
            }
            EXPECT_EQ(testBackend::rowForegrounds(row), foregrounds) << "row " << row;
            // The match differs in its text colour only, so the background has to be the same in
            // all 80 cells.
            EXPECT_EQ(testBackend::rowBackgrounds(row), std::string(80, colourDigit(c.bg)));
        }
        EXPECT_FALSE(console::screen().cursorVisible);
    }
}

// The message is 12 characters longer than the pattern, and the margin is half of what is left of
// 80, rounded down. "order" gives 17 characters and a margin of 31, which fills 79 columns and
// leaves column 80 as it was. "qqqq" gives 16 and 32, which fills the whole row.
struct NotFoundCase {
    std::string pattern;
    int margin;
    bool keepsColumn80;
};

TEST(SearchFinder, ReportsAMissingWordCentredOnRow23) {
    const NotFoundCase cases[] = {
        {"order", 31, true},
        {"qqqq", 32, false},
        {std::string(47, 'q'), 10, true},
        // A capital above code 127 is not folded, so it does not find its small form.
        {"\x8e", 33, true},
    };
    const DocumentTable document = fixtureDocument();
    for (const NotFoundCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        testBackend::install();
        ViewState state;
        state.centreLine = 14;
        // The page has to be on the screen beforehand, as a search without a match is expected to
        // leave rows 1 to 22 as they are.
        drawPage(state.centreLine, state.fgColour, state.bgColour, document, fixtureLineCount);
        const std::vector<std::string> textsBefore = pageTexts();
        const std::vector<std::string> foregroundsBefore = pageForegrounds();
        // Any value but 0 would do here, as the check is that a miss resets the column to 0.
        state.matchColumn = 5;

        findNext(state, c.pattern, document, fixtureLineCount);

        const std::string message = ">" + c.pattern + "< Not Found";
        const std::string margin(static_cast<std::size_t>(c.margin), ' ');
        std::string row23 = margin + message + margin;
        // Sized before column 80 is added, so the bright white covers the margins and the message,
        // and the last cell keeps its earlier colour where the message doesn't reach it.
        std::string foregrounds23(row23.size(), 'f');
        if (c.keepsColumn80) {
            row23 += textsBefore[22].back();
            foregrounds23 += foregroundsBefore[22].back();
        }
        EXPECT_EQ(testBackend::rowText(23), row23);
        EXPECT_EQ(testBackend::rowForegrounds(23), foregrounds23);
        EXPECT_EQ(testBackend::rowBackgrounds(23), std::string(80, '1'));

        std::vector<std::string> texts = pageTexts();
        std::vector<std::string> foregrounds = pageForegrounds();
        // Row 23 has been checked on its own, so it is taken off and the other 22 rows are
        // compared with those from before the search.
        texts.pop_back();
        foregrounds.pop_back();
        EXPECT_EQ(texts, std::vector<std::string>(textsBefore.begin(), textsBefore.end() - 1));
        EXPECT_EQ(foregrounds,
                  std::vector<std::string>(foregroundsBefore.begin(), foregroundsBefore.end() - 1));
        EXPECT_EQ(state.centreLine, 14);
        EXPECT_EQ(state.matchColumn, 0);
        EXPECT_FALSE(console::screen().cursorVisible);
    }
}

TEST(SearchFinder, MissingWordAfterAMatchOffTheCentreLeavesThePageAlone) {
    const DocumentTable document = fixtureDocument();
    testBackend::install();
    ViewState state;
    state.centreLine = 12;
    findNext(state, "zeta", document, fixtureLineCount);
    ASSERT_EQ(state.centreLine, 5);
    const std::vector<std::string> textsBefore = pageTexts();
    const std::vector<std::string> foregroundsBefore = pageForegrounds();
    // Drops the writes of the first search, which drew the page, so that the log holds those of
    // the second search alone.
    testBackend::clearWrites();

    findNext(state, "qqqq", document, fixtureLineCount);

    EXPECT_EQ(state.centreLine, 5);
    EXPECT_EQ(state.matchColumn, 0);
    for (const testBackend::Write& write : testBackend::writes()) {
        EXPECT_GE(write.row, 23) << "the page was written on again";
    }
    // The bright match of the first search is still there.
    std::vector<std::string> foregrounds = pageForegrounds();
    EXPECT_EQ(std::vector<std::string>(foregrounds.begin(), foregrounds.end() - 1),
              std::vector<std::string>(foregroundsBefore.begin(), foregroundsBefore.end() - 1));
    std::vector<std::string> texts = pageTexts();
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.end() - 1),
              std::vector<std::string>(textsBefore.begin(), textsBefore.end() - 1));
}

TEST(SearchFinder, PutsTheViewersHintBarBackWhetherFoundOrNot) {
    testBackend::install();
    drawHintBar(viewerKeySet, -1);
    const std::string barText[] = {testBackend::rowText(24), testBackend::rowText(25)};
    const std::string barForegrounds[] = {testBackend::rowForegrounds(24),
                                          testBackend::rowForegrounds(25)};
    // If the bar were blank, the comparisons further down would pass without a bar being put back
    // at all.
    ASSERT_NE(barText[0], std::string(80, ' '));

    const DocumentTable document = fixtureDocument();
    for (const char* pattern : {"kappa", "qqqq"}) {
        SCOPED_TRACE(pattern);
        testBackend::install();
        // The search starts with the prompt's bar on the screen, as it does after a word has been
        // typed, so the viewer's bar can only come from findNext.
        drawHintBar(promptKeySet, 0);
        ViewState state;
        state.centreLine = 12;
        findNext(state, pattern, document, fixtureLineCount);
        for (const int row : {24, 25}) {
            EXPECT_EQ(testBackend::rowText(row), barText[row - 24]) << "row " << row;
            EXPECT_EQ(testBackend::rowForegrounds(row), barForegrounds[row - 24]) << "row " << row;
        }
    }
}

// The key table's search row: the prompt, then the finder with the word lower-cased.
void searchWithPrompt(ViewState& state, const std::vector<KeyString>& keys,
                      const DocumentTable& document) {
    // Each key waits alone in its batch. The last key given has to be one that ends the prompt.
    for (const KeyString& key : keys) {
        testBackend::queueKeys({key});
    }
    editSearchWord(state);
    // Only the pattern handed to the finder is lower-cased, and state.searchWord keeps the
    // capitals as they were typed.
    findNext(state, lowerCase(state.searchWord), document, fixtureLineCount);
}

TEST(SearchFinder, CapitalsTypedFindTheWordAndShowTheDocumentsCase) {
    const DocumentTable document = fixtureDocument();
    testBackend::install();
    ViewState state;
    state.centreLine = 12;
    searchWithPrompt(state, {"G", "A", "M", "M", "A", "\r"}, document);

    EXPECT_EQ(state.searchWord, "GAMMA");
    EXPECT_EQ(state.centreLine, 3);
    EXPECT_EQ(testBackend::rowText(3), pageRow(document, 12, 3));
    // The first two cells are the blank of the page and the space that opens the line. The five
    // letters of the word follow in bright white, and the cell after them is normal again.
    EXPECT_EQ(testBackend::rowForegrounds(3).substr(0, 8), "77fffff7");
}

TEST(SearchFinder, CapitalsTypedForAMissingWordAreReportedInSmallLetters) {
    const DocumentTable document = fixtureDocument();
    testBackend::install();
    ViewState state;
    state.centreLine = 12;
    // Escape ends the prompt with the word kept, so the search still runs, just as it does after
    // Enter.
    searchWithPrompt(state, {"O", "r", "D", "e", "R", "\x1b"}, document);

    // The message is 17 characters long and stands behind a margin of 31, so it starts at index
    // 31.
    EXPECT_EQ(testBackend::rowText(23).substr(31, 17), ">order< Not Found");
}

TEST(SearchFinder, AnEmptyWordMovesFromOneNonEmptyLineToTheNext) {
    const DocumentTable document = fixtureDocument();
    testBackend::install();
    ViewState state;
    state.centreLine = 12;
    searchWithPrompt(state, {"\r"}, document);
    EXPECT_EQ(state.searchWord, "");
    EXPECT_EQ(state.centreLine, 14);
    EXPECT_EQ(state.matchColumn, 1);
    EXPECT_EQ(testBackend::rowForegrounds(12), std::string(80, '7')) << "nothing is bright";

    findNext(state, lowerCase(state.searchWord), document, fixtureLineCount);
    EXPECT_EQ(state.centreLine, 15);
    EXPECT_EQ(state.matchColumn, 1);
}

TEST(SearchFinder, MovementAfterASearchStartsFromTheLineFound) {
    const DocumentTable document = fixtureDocument();
    testBackend::install();
    ViewState state;
    state.centreLine = 12;
    findNext(state, "gamma", document, fixtureLineCount);
    ASSERT_EQ(state.centreLine, 3);

    // Down makes it 4, which the page raises to 12 again: the page stays where it is.
    dispatchKey(state, "\0p"s, document);
    EXPECT_EQ(state.centreLine, 12);
    expectPage(document, 12);

    // The first press stored the raised value 12 in the state, so this one counts from 12 and the
    // page moves by a line.
    dispatchKey(state, "\0p"s, document);
    EXPECT_EQ(state.centreLine, 13);
    expectPage(document, 13);
}

} // namespace

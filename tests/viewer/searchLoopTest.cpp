/*
 * Checks a search from the key that starts it to the cell it lights up. One test sends s and then
 * F3 straight to dispatchKey and compares state and screen with positions that nextHolding works
 * out on its own. The other runs the whole viewer and reads the write log afterwards. Both install
 * the test backend first and queue the prompt's keys before the code that reads them.
 */
#include "console/console.h"
#include "console/testBackend.h"
#include "document/documentTable.h"
#include "viewer/keyTable.h"
#include "viewer/runViewer.h"
#include "viewer/viewState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

DocumentTable decodedDocument() {
    DocumentTable document = storedDocument();
    decodeQuoteMarks(document);
    return document;
}

struct Occurrence {
    int line = 0;
    int column = 0;
};

// The first line after `after`, wrapping round to `after` itself, that holds the character.
Occurrence nextHolding(const DocumentTable& document, int after, char character) {
    for (int step = 1; step <= document.lineCount(); ++step) {
        const int line = (after + step - 1) % document.lineCount() + 1;
        const auto index = document.line(line).find(character);
        if (index != std::string::npos) {
            return {line, static_cast<int>(index) + 1};
        }
    }
    return {};
}

void expectBrightAt(const DocumentTable& document, const Occurrence& match) {
    const int shownCentre = std::clamp(match.line, 12, document.lineCount() - 11);
    const int row = 12 - (shownCentre - match.line);
    // A page row begins with a space at index 0, so a column counted from 1 is already the index.
    const auto cell = static_cast<std::size_t>(match.column);
    EXPECT_EQ(testBackend::rowText(row)[cell], '"');
    EXPECT_EQ(testBackend::rowForegrounds(row)[cell], 'f');
    EXPECT_EQ(testBackend::rowForegrounds(row)[cell - 1], '7');
    EXPECT_EQ(testBackend::rowForegrounds(row)[cell + 1], '7');
}

TEST(SearchLoop, TypedDoubleQuoteFindsTheDecodedQuotesAndRepeatsWithF3) {
    const DocumentTable document = decodedDocument();
    const Occurrence first = nextHolding(document, 12, '"');
    ASSERT_GT(first.line, 0) << "the document holds double quotes";
    const Occurrence second = nextHolding(document, first.line, '"');

    testBackend::install();
    ViewState state;
    state.centreLine = 12;
    testBackend::queueKeys({"\""});
    testBackend::queueKeys({"\r"});
    dispatchKey(state, "s", document);

    EXPECT_EQ(state.searchWord, "\"");
    EXPECT_EQ(state.centreLine, first.line);
    EXPECT_EQ(state.matchColumn, first.column);
    expectBrightAt(document, first);

    // The s suffix keeps the leading code 0, at which a plain literal would end.
    dispatchKey(state, "\0="s, document);
    EXPECT_EQ(state.centreLine, second.line);
    EXPECT_EQ(state.matchColumn, second.column);
    expectBrightAt(document, second);
}

// Escape at the prompt ends the prompt and runs the search; only the loop's own wait can
// end the program. A key after the search must still be read and acted on.
TEST(SearchLoop, EscapeAtThePromptDoesNotEndTheProgram) {
    struct Case {
        const char* name;
        std::vector<KeyString> typed;
    };
    const Case cases[] = {
        {"Escape at once", {}},
        // No line of the document holds the byte 0xFE, so this word is never found.
        {"Escape after a word", {"\xfe", "\xfe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testBackend::install();
        testBackend::queueKeys({"s"});
        for (const KeyString& key : c.typed) {
            testBackend::queueKeys({key});
        }
        // If this Escape ended the run, the f and the second Escape would stay queued and keysLeft
        // would be 2.
        testBackend::queueKeys({"\x1b"});
        testBackend::queueKeys({"f"});
        testBackend::queueKeys({"\x1b"});

        runViewer();

        EXPECT_EQ(testBackend::keysLeft(), 0u) << "the program ended before the last Escape";
        EXPECT_EQ(testBackend::exitStatus(), 0);
        const std::string message = ">" + std::string(c.typed.size(), '\xfe') + "< Not Found";
        const auto& writes = testBackend::writes();
        const auto reported =
            std::find_if(writes.begin(), writes.end(), [&](const testBackend::Write& write) {
                return write.row == 23 && write.text.find(message) != std::string::npos;
            });
        // An empty word must bring no message at all, so the first case expects the search of the
        // log to fail.
        EXPECT_EQ(reported != writes.end(), !c.typed.empty());
    }
}

} // namespace

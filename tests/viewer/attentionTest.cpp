/*
 * Checks what the viewer tells its backend to draw attention to: the page shown, a match, a
 * message, a prompt or a box. Each test installs the test backend, which logs the attentions, and
 * then either sends one key to a ViewState through dispatchKey or runs the whole viewer with
 * runViewer. The log is then compared with the expected text, position and line range. Installing
 * and queueing keys come before the call, because the keys are read while it runs.
 */
#include "console/attention.h"
#include "console/testBackend.h"
#include "document/documentTable.h"
#include "viewer/boxes.h"
#include "viewer/keyTable.h"
#include "viewer/runViewer.h"
#include "viewer/viewState.h"
#include "viewerFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;
using console::Attention;
using console::AttentionKind;

namespace {

// The last attention told; one that matches nothing where none was told, so that the test
// fails rather than reads past the log.
const console::Attention& lastAttention() {
    if (testBackend::attentions().empty()) {
        ADD_FAILURE() << "no attention was told";
        // ADD_FAILURE does not end the function, so something must still be returned. It is static
        // because the caller gets a reference to it.
        static const Attention none{.kind = AttentionKind::page, .row = 0, .column = 0};
        return none;
    }
    return testBackend::attentions().back();
}

// The page of the numbered document from firstLine on, as the viewer tells of it, having
// moved by moved lines.
Attention pageAt(int firstLine, int moved) {
    // A full page shows 23 lines, so the last one is firstLine + 22. This holds only for the
    // numbered document and its 377 lines, whose last page starts at 377 - 22 = 355.
    return {.kind = AttentionKind::page,
            .row = 1,
            .column = 1,
            .text = "line " + std::to_string(firstLine),
            .firstLine = firstLine,
            .lastLine = firstLine + 22,
            .lineCount = 377,
            .linesMoved = moved};
}

struct PageMove {
    const char* what;
    int centreLine;
    // Special keys start with a zero byte, so their literals need the s suffix: without it the
    // string would end at that byte and be empty.
    KeyString key;
    Attention told;
};

// The line count moved is the page's, from the page that the centre line showed before, so a
// key that leaves the page where it is tells of no move.
const PageMove pageMoves[] = {
    {"Page Down from the first page", 12, "\0q"s, pageAt(24, 23)},
    {"Down", 12, "\0p"s, pageAt(2, 1)},
    {"Up", 40, "\0h"s, pageAt(28, -1)},
    {"Page Up", 40, "\0i"s, pageAt(6, -23)},
    {"Page Up near the top", 20, "\0i"s, pageAt(1, -8)},
    {"End", 12, "\0o"s, pageAt(355, 354)},
    {"Home", 366, "\0g"s, pageAt(1, -354)},
    {"Page Down on the last page", 366, "\0q"s, pageAt(355, 0)},
    {"Up on the first page", 12, "\0h"s, pageAt(1, 0)},
    {"a colour", 100, "f", pageAt(89, 0)},
    // A search leaves the centre line where it found the word, outside the page's range.
    {"Down after a match on line 3", 3, "\0p"s, pageAt(1, 0)},
    {"Up after a match on line 370", 370, "\0h"s, pageAt(355, 0)},
};

TEST(Attention, PageMovesTellTheLinesShownAndHowFarThePageMoved) {
    const DocumentTable document = numberedDocument();
    for (const PageMove& move : pageMoves) {
        SCOPED_TRACE(move.what);
        // Installed again for each row, since the size check below needs a log that holds this
        // key's attention alone.
        testBackend::install();
        ViewState state;
        state.centreLine = static_cast<std::int16_t>(move.centreLine);
        dispatchKey(state, move.key, document);
        ASSERT_EQ(testBackend::attentions().size(), 1u);
        EXPECT_EQ(lastAttention(), move.told);
    }
}

// With no key queued, the log holds just the two attentions of the start, in that order. The
// page's text is left unchecked, and the credit box is compared whole.
TEST(Attention, StartTellsOfTheFirstPageThenOfTheCreditBox) {
    testBackend::install();
    runViewer();
    const std::vector<Attention>& told = testBackend::attentions();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].kind, AttentionKind::page);
    EXPECT_EQ(told[0].firstLine, 1);
    EXPECT_EQ(told[0].lastLine, 23);
    EXPECT_EQ(told[0].linesMoved, 0);
    EXPECT_EQ(told[1], (Attention{.kind = AttentionKind::creditBox,
                                  .row = 20,
                                  .column = 25,
                                  .text = std::string(creditNotice)}));
}

TEST(Attention, FramesDrawnAheadTellNothing) {
    testBackend::install();
    testBackend::acceptDrawingAhead();
    // The queue takes this key as "\0Q", while dispatchKey is given "\0q" in the table above; both
    // move the page by 23 lines.
    testBackend::queueKeys({"\0Q"s});
    runViewer();
    // Without this check the test would pass even if no frame had been drawn ahead, and so prove
    // nothing.
    ASSERT_GT(testBackend::framesAhead().size(), 0u);
    const std::vector<Attention>& told = testBackend::attentions();
    // The page and the credit box of the start, then one page for the key. A frame drawn ahead
    // that told of itself would raise this count.
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[2].kind, AttentionKind::page);
    EXPECT_EQ(told[2].firstLine, 24);
    EXPECT_EQ(told[2].linesMoved, 23);
}

TEST(Attention, ShortDocumentEndsItsPageAtItsLastLine) {
    DocumentTable document;
    document.lines = {"one", "two", "three"};
    testBackend::install();
    ViewState state;
    dispatchKey(state, "\0o"s, document);
    EXPECT_EQ(lastAttention(), (Attention{.kind = AttentionKind::page,
                                          .row = 1,
                                          .column = 1,
                                          .text = "one",
                                          .firstLine = 1,
                                          .lastLine = 3,
                                          .lineCount = 3}));
}

struct Found {
    const char* word;
    int centreLine;
    Attention told;
};

// The match's cell and the whole line found, with the page that the search brought up.
const Found founds[] = {
    {"line 40",
     12,
     {.kind = AttentionKind::match,
      .row = 12,
      .column = 2,
      .text = "line 40",
      .firstLine = 29,
      .lastLine = 51,
      .lineCount = 377,
      .linesMoved = 28}},
    {"e 3",
     0,
     {.kind = AttentionKind::match,
      .row = 3,
      .column = 5,
      .text = "line 3",
      .firstLine = 1,
      .lastLine = 23,
      .lineCount = 377,
      .linesMoved = 0}},
    {"line 370",
     12,
     {.kind = AttentionKind::match,
      .row = 16,
      .column = 2,
      .text = "line 370",
      .firstLine = 355,
      .lastLine = 377,
      .lineCount = 377,
      .linesMoved = 354}},
};

// The key "n" searches for the word already in the state, so no prompt is told. The single
// attention also carries the page's move, with no separate page attention for it.
TEST(Attention, SearchThatFindsTellsOfTheMatchAndItsLine) {
    const DocumentTable document = numberedDocument();
    for (const Found& found : founds) {
        SCOPED_TRACE(found.word);
        testBackend::install();
        ViewState state;
        state.centreLine = static_cast<std::int16_t>(found.centreLine);
        state.searchWord = found.word;
        dispatchKey(state, "n", document);
        ASSERT_EQ(testBackend::attentions().size(), 1u);
        EXPECT_EQ(lastAttention(), found.told);
    }
}

TEST(Attention, SearchThatFailsTellsOfTheMessageWithTheWord) {
    const DocumentTable document = numberedDocument();
    testBackend::install();
    ViewState state;
    // The capital is deliberate: the message is expected to show the word in lower case.
    state.searchWord = "Nowhere";
    dispatchKey(state, "n", document);
    // ">nowhere< Not Found" is 19 characters, centred with 30 spaces before it.
    EXPECT_EQ(lastAttention(), (Attention{.kind = AttentionKind::notFound,
                                          .row = 23,
                                          .column = 31,
                                          .text = ">nowhere< Not Found"}));
}

TEST(Attention, PromptFollowsItsCursorAndField) {
    const DocumentTable document = numberedDocument();
    testBackend::install();
    testBackend::queueKeys({"a"});
    testBackend::queueKeys({"b"});
    testBackend::queueKeys({"\0K"s});
    testBackend::queueKeys({"\0K"s});
    testBackend::queueKeys({"\0S"s});
    testBackend::queueKeys({"\r"});
    ViewState state;
    dispatchKey(state, "s", document);

    // What the prompt tells before it reads each key: the cursor's screen column and the text
    // typed so far.
    struct Pass {
        int column;
        std::string field;
    };
    // One entry for each of the six queued keys: empty, after a, after b, after two moves left,
    // and after the deletion at the cursor, which takes the a and leaves "b". Enter then ends the
    // prompt.
    const std::vector<Pass> passes{{33, ""},   {34, "a"},  {35, "ab"},
                                   {34, "ab"}, {33, "ab"}, {33, "b"}};
    const std::vector<Attention>& told = testBackend::attentions();
    // The one beyond the passes is the result of the search that Enter starts.
    ASSERT_EQ(told.size(), passes.size() + 1);
    for (std::size_t pass = 0; pass < passes.size(); ++pass) {
        SCOPED_TRACE(pass);
        // The field starts at column 33, so the cursor's place in it counts from 0: column 35 is
        // 2, just after "ab".
        EXPECT_EQ(told[pass], (Attention{.kind = AttentionKind::prompt,
                                         .row = 25,
                                         .column = passes[pass].column,
                                         .text = "Enter word to be searched for:",
                                         .field = passes[pass].field,
                                         .fieldCursor = passes[pass].column - 33}));
    }
    // No line of the numbered document holds a "b", so the search fails.
    EXPECT_EQ(told.back().kind, AttentionKind::notFound);
}

// The text is compared whole, as three paragraphs with one newline between them and no border
// characters. A change to the box's wording or spacing must be made here too.
TEST(Attention, HelpBoxIsReadWithoutItsFrame) {
    const DocumentTable document = numberedDocument();
    testBackend::install();
    ViewState state;
    dispatchKey(state, "\0;"s, document);
    EXPECT_EQ(lastAttention(),
              (Attention{.kind = AttentionKind::helpBox,
                         .row = 12,
                         .column = 5,
                         .text = "The keys that will allow you to navigate within this document "
                                 "are highlighted below in the hint bar.\n"
                                 "If you'd like to register this product, the registration form "
                                 "is at the very end of this document.  Just press the \"End\" "
                                 "key to bring it up, then use your \"Print Scrn\" key to sent "
                                 "it to your printer.\n"
                                 "Thank you in advance for sharing this program with others!"}));
}

} // namespace

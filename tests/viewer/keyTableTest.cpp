#include "viewer/keyTable.h"

#include "console/pcKeys.h"
#include "viewer/boxes.h"
#include "viewer/pageView.h"
#include "viewer/textOps.h"
#include "viewerFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

using namespace std::string_literals;

namespace {

const char boxCorner = '\xC9';

char digit(int colour) {
    return "0123456789abcdef"[colour];
}

// Every row of the page area shows the numbered document around centre, in fg on bg,
// apart from the credit box's cells when it is expected.
void expectNumberedPage(int centre, int fg, int bg, bool creditBox) {
    for (int row = 1; row <= 23; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const std::string page = pageRow("line " + std::to_string(centre + row - 12));
        const std::string text = testBackend::rowText(row);
        if (creditBox && row >= 20 && row <= 22) {
            EXPECT_EQ(text.substr(0, 24), page.substr(0, 24));
            EXPECT_EQ(text.substr(57), page.substr(57));
        } else {
            EXPECT_EQ(text, page);
            EXPECT_EQ(testBackend::rowForegrounds(row), colourRow(digit(fg)));
        }
        EXPECT_EQ(testBackend::rowBackgrounds(row), colourRow(digit(bg)));
    }
    EXPECT_EQ(testBackend::rowText(20)[24] == boxCorner, creditBox);
    if (creditBox) {
        EXPECT_EQ(testBackend::rowText(21).substr(26, creditNotice.size()), creditNotice);
    }
}

// Junk over the page area, so that a key that fails to repaint shows.
void dirtyPageArea() {
    console::setColours(4, 6);
    for (int row = 1; row <= 23; ++row) {
        console::locate(row, 1, 1);
        console::writeText(std::string(80, '#'));
    }
    testBackend::clearWrites();
}

} // namespace

TEST(KeyTable, EveryMovementAndColourKeyMovesAndRepaints) {
    struct Case {
        KeyString key;
        std::int16_t startCentre;
        std::int16_t centre;
        std::int16_t fg = 7;
        std::int16_t bg = 1;
        bool creditBox = false;
    };
    const Case cases[] = {
        {"f", 100, 100, 0, 1}, {"b", 100, 100, 7, 2},
        {"f", 5, 12, 0, 1}, // a colour key clamps a centre left by a search
        {"\0q"s, 100, 123}, // Page Down, Alt+F10
        {"\r", 100, 123},      {"3", 100, 123},
        {"\0m"s, 100, 123},                        // Right
        {"\0q"s, 366, 366},                        // 389 is clamped back
        {"\0o"s, 100, 366},                        // End
        {"1", 100, 366},       {"\0u"s, 100, 366}, // Ctrl+End
        {"\0v"s, 100, 366},                        // Ctrl+Page Down
        {"\0p"s, 100, 101},                        // Down, Alt+F9
        {"+", 100, 101},       {"2", 100, 101},
        {"\0p"s, 3, 12},                                   // 4 is still raised to 12
        {"\0p"s, 12, 13},      {"\0i"s, 100, 77},          // Page Up
        {"9", 100, 77},        {"\0k"s, 100, 77},          // Left
        {"\0i"s, 12, 12},                                  // -11 is raised to 12
        {"\0g"s, 366, 12},                                 // Home
        {"7", 366, 12},        {"H", 366, 12, 7, 1, true}, // the loop's first key
        {"\0h"s, 100, 99},                                 // Up
        {"-", 100, 99},        {"8", 100, 99},
        {"\0h"s, 12, 12},      {"\0h"s, 375, 366}, // 374 is lowered to 366
    };
    const DocumentTable document = numberedDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.key) + " from " + std::to_string(c.startCentre));
        testBackend::install();
        dirtyPageArea();
        ViewState state;
        state.centreLine = c.startCentre;

        dispatchKey(state, c.key, document);

        EXPECT_EQ(state.centreLine, c.centre);
        EXPECT_EQ(state.fgColour, c.fg);
        EXPECT_EQ(state.bgColour, c.bg);
        expectNumberedPage(c.centre, c.fg, c.bg, c.creditBox);
    }
}

TEST(KeyTable, ColourKeysCycleThroughAllEightColoursAndWrap) {
    struct Case {
        KeyString key;
        std::int16_t ViewState::*colour;
        std::int16_t start;
    };
    const Case cases[] = {{"f", &ViewState::fgColour, 7}, {"b", &ViewState::bgColour, 1}};
    const DocumentTable document = numberedDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        testBackend::install();
        ViewState state;
        for (int press = 1; press <= 8; ++press) {
            dispatchKey(state, c.key, document);
            EXPECT_EQ(state.*c.colour, (c.start + press) % 8) << "press " << press;
            expectNumberedPage(12, state.fgColour, state.bgColour, false);
        }
        EXPECT_EQ(state.*c.colour, c.start);
    }
}

TEST(KeyTable, SearchKeysSearchWithoutTheHelpBoxOrAColourChange) {
    struct Case {
        KeyString key;
        bool opensPrompt;
    };
    const Case cases[] = {
        {"s", true}, {"/", true}, {"\\", true}, {"n", false}, {"\0="s, false}, // F3
    };
    const testBackend::Write promptLabel{25, 1, "Enter word to be searched for:"};
    const DocumentTable document = numberedDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.key));
        testBackend::install();
        ViewState state;
        state.centreLine = 100;
        std::int16_t centre = state.centreLine;
        drawPage(centre, state.fgColour, state.bgColour, document, document.lineCount());

        dispatchKey(state, c.key, document);

        const auto& writes = testBackend::writes();
        EXPECT_EQ(std::count(writes.begin(), writes.end(), promptLabel), c.opensPrompt ? 1 : 0);
        // The finder ran: it draws the viewer's hint bar again, over the prompt if any.
        EXPECT_NE(testBackend::rowText(24).find("[F1]=Help"), std::string::npos);
        EXPECT_NE(testBackend::rowText(12)[4], boxCorner);
        EXPECT_EQ(state.fgColour, 7);
        EXPECT_EQ(state.bgColour, 1);
    }
}

TEST(KeyTable, EveryOtherKeyStringOpensTheSameHelpBoxOverAnUntouchedPage) {
    const KeyString unknownKeys[] = {
        "h",    // H typed, after lower-casing
        "\0;"s, // F1
        "\t",   // Tab
        " ",    // space
        "0",    // the digits that bear no cursor key
        "4",       "5", "6",
        "\0r"s,    // Insert
        "\0s"s,    // Delete
        "\0w"s,    // Ctrl+Home
        "\0\x84"s, // Ctrl+Page Up
        "\0Q"s,    // Page Down before lower-casing: the table matches exact bytes
        "S",       // likewise s before lower-casing
        "F",       // and f
        "\0"s,     // a lone NUL
        "\0q\0q"s, // two keys' strings run together
        "33",      // a digit of the table, twice
        "x",       // the loop leaves on x and Escape before dispatching them
        "\x1b",
    };
    const DocumentTable document = numberedDocument();
    for (const KeyString& key : unknownKeys) {
        SCOPED_TRACE(testing::PrintToString(key));
        testBackend::install();
        ViewState state;
        state.centreLine = 100;
        std::int16_t centre = state.centreLine;
        drawPage(centre, state.fgColour, state.bgColour, document, document.lineCount());
        // A centre that a search left outside the page range stays as it is.
        state.centreLine = 5;
        testBackend::clearWrites();

        dispatchKey(state, key, document);
        const std::vector<testBackend::Write> firstBox = testBackend::writes();
        std::vector<std::string> firstScreen;
        for (int row = 1; row <= 25; ++row) {
            firstScreen.push_back(testBackend::rowText(row) + testBackend::rowForegrounds(row) +
                                  testBackend::rowBackgrounds(row));
        }
        testBackend::clearWrites();
        dispatchKey(state, key, document);

        ASSERT_FALSE(firstBox.empty());
        EXPECT_EQ(firstBox.front(),
                  (testBackend::Write{
                      12, 5, std::string(1, boxCorner) + std::string(69, '\xCD') + "\xBB"}));
        EXPECT_EQ(testBackend::writes(), firstBox);
        for (int row = 1; row <= 25; ++row) {
            EXPECT_EQ(testBackend::rowText(row) + testBackend::rowForegrounds(row) +
                          testBackend::rowBackgrounds(row),
                      firstScreen[static_cast<std::size_t>(row - 1)])
                << "row " << row;
        }
        for (const int row : {1, 11, 22, 23}) {
            EXPECT_EQ(testBackend::rowText(row), pageRow("line " + std::to_string(88 + row)));
        }
        EXPECT_EQ(testBackend::rowText(16).substr(0, 4), pageRow("line 104").substr(0, 4));
        EXPECT_EQ(testBackend::rowText(16).substr(75), pageRow("line 104").substr(75));
        EXPECT_EQ(state.centreLine, 5);
        EXPECT_EQ(state.fgColour, 7);
        EXPECT_EQ(state.bgColour, 1);
    }
}

TEST(KeyTable, KeysDrawnAheadAreThePageMovingKeysAsTheKeyboardDeliversThem) {
    const std::vector<std::string_view> expected{pcKeys::pageDown, pcKeys::pageUp, pcKeys::down,
                                                 pcKeys::up,       pcKeys::end,    pcKeys::home};
    const std::span<const std::string_view> keys = drawnAheadKeys();
    EXPECT_EQ(std::vector<std::string_view>(keys.begin(), keys.end()), expected);
    // Each moves the page once the loop has lower-cased it, and only then.
    const DocumentTable document = numberedDocument();
    for (const std::string_view key : keys) {
        SCOPED_TRACE(testing::PrintToString(std::string(key)));
        testBackend::install();
        ViewState lowered;
        lowered.centreLine = 100;
        dispatchKey(lowered, lowerCase(key), document);
        EXPECT_NE(lowered.centreLine, 100);

        ViewState asDelivered;
        asDelivered.centreLine = 100;
        dispatchKey(asDelivered, KeyString(key), document);
        EXPECT_EQ(asDelivered.centreLine, 100);
    }
}

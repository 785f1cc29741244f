#include "viewer/runViewer.h"

#include "viewer/boxes.h"
#include "viewerFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <utility>

using namespace std::string_literals;

namespace {

const std::string helpTop = "\xC9" + std::string(69, '\xCD') + "\xBB";
const std::string creditTop = "\xC9" + std::string(31, '\xCD') + "\xBB";
const std::string creditBottom = "\xC8" + std::string(31, '\xCD') + "\xBC";

// Runs the viewer over the keys as the keyboard delivers them, one key a batch; the script
// then answers Escape, which ends the run.
void runWithKeys(const std::vector<KeyString>& keys) {
    testBackend::install();
    for (const KeyString& key : keys) {
        testBackend::queueKeys({key});
    }
    runViewer();
}

bool startsPageRow(const testBackend::Write& write) {
    return write.column == 1 && write.row <= 23;
}

std::size_t pagePaints() {
    const auto& writes = testBackend::writes();
    return static_cast<std::size_t>(
        std::count_if(writes.begin(), writes.end(), [](const testBackend::Write& write) {
            return write.row == 1 && write.column == 1;
        }));
}

std::size_t writesOf(const testBackend::Write& wanted) {
    const auto& writes = testBackend::writes();
    return static_cast<std::size_t>(std::count(writes.begin(), writes.end(), wanted));
}

// The writes of any text that start at the cell.
std::size_t writesOf(int row, int column) {
    const auto& writes = testBackend::writes();
    return static_cast<std::size_t>(
        std::count_if(writes.begin(), writes.end(), [row, column](const testBackend::Write& write) {
            return write.row == row && write.column == column;
        }));
}

// What "cls" leaves: blanks in light grey on black, the cursor shown at the top left.
void expectClearedScreen() {
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(testBackend::rowText(row), spaces(80)) << "row " << row;
        EXPECT_EQ(testBackend::rowForegrounds(row), colourRow('7')) << "row " << row;
        EXPECT_EQ(testBackend::rowBackgrounds(row), colourRow('0')) << "row " << row;
    }
    const console::Screen& screen = console::screen();
    EXPECT_TRUE(screen.cursorVisible);
    EXPECT_EQ(screen.cursorRow, 1);
    EXPECT_EQ(screen.cursorColumn, 1);
    EXPECT_EQ(testBackend::exitStatus(), std::optional<int>(0));
}

// The page of the built-in document around centre, as the write log left it.
void expectPageBeforeExit(int centre) {
    const DocumentTable document = decodedDocument();
    const auto rows = replayedRows();
    for (int row = 1; row <= 23; ++row) {
        EXPECT_EQ(rows[static_cast<std::size_t>(row)], pageRow(document.line(centre + row - 12)))
            << "row " << row;
    }
}

} // namespace

TEST(ViewerLoop, StartsWithTheHintBarThenTheFirstPageThenTheCreditBox) {
    runWithKeys({});

    const auto& writes = testBackend::writes();
    const auto firstPageWrite = std::find_if(writes.begin(), writes.end(), startsPageRow);
    ASSERT_NE(firstPageWrite, writes.end());
    EXPECT_EQ(writes.front().text.size(), 80u);
    // The viewer's bar, highlighted: row 24 whole, its six hot letters, then row 25.
    std::vector<std::pair<int, int>> barWrites;
    for (auto write = writes.begin(); write != firstPageWrite; ++write) {
        barWrites.emplace_back(write->row, write->column);
    }
    const std::vector<std::pair<int, int>> expectedBarWrites = {
        {24, 1}, {24, 7}, {24, 18}, {24, 31}, {24, 42}, {24, 59}, {24, 77}, {25, 1}};
    EXPECT_EQ(barWrites, expectedBarWrites);

    // Every page row once, then the credit box, then nothing until the screen is cleared.
    std::vector<int> pageRows;
    for (auto write = firstPageWrite; write != writes.end(); ++write) {
        if (startsPageRow(*write)) {
            pageRows.push_back(write->row);
        }
    }
    std::sort(pageRows.begin(), pageRows.end());
    std::vector<int> allRows(23);
    std::iota(allRows.begin(), allRows.end(), 1);
    EXPECT_EQ(pageRows, allRows);
    ASSERT_GE(writes.size(), 3u);
    const std::vector<testBackend::Write> lastWrites(writes.end() - 3, writes.end());
    const std::vector<testBackend::Write> creditBox = {
        {20, 25, creditTop},
        {21, 25, "\xBA " + std::string(creditNotice) + " \xBA"},
        {22, 25, creditBottom},
    };
    EXPECT_EQ(lastWrites, creditBox);

    // Lines 1 to 23, with the box over rows 20 to 22.
    const DocumentTable document = decodedDocument();
    const auto rows = replayedRows();
    for (int row = 1; row <= 23; ++row) {
        std::string expected = pageRow(document.line(row));
        if (row >= 20 && row <= 22) {
            expected.replace(24, 33, creditBox[static_cast<std::size_t>(row - 20)].text);
        }
        EXPECT_EQ(rows[static_cast<std::size_t>(row)], expected) << "row " << row;
    }
    expectClearedScreen();
}

TEST(ViewerLoop, ExitKeysEndTheRunBeforeTheNextKeyIsRead) {
    for (const KeyString& exitKey : {"x"s, "X"s, "\x1b"s}) {
        SCOPED_TRACE(testing::PrintToString(exitKey));
        testBackend::install();
        testBackend::queueKeys({exitKey, "\0Q"s});

        runViewer();

        EXPECT_EQ(testBackend::keysLeft(), 1u);
        EXPECT_EQ(pagePaints(), 1u);
        expectClearedScreen();
    }
}

TEST(ViewerLoop, KeysAreLowerCasedThenMoveThePageFromWhereItStands) {
    struct Case {
        const char* name;
        std::vector<KeyString> keys;
        int centre;
        std::size_t paints;
    };
    const Case cases[] = {
        {"Page Down", {"\0Q"s}, 35, 2},
        {"Enter", {"\r"}, 35, 2},
        {"Right arrow", {"\0M"s}, 35, 2},
        {"Alt+F10 pages like Page Down", {"\0q"s}, 35, 2},
        {"Down arrow", {"\0P"s}, 13, 2},
        {"Alt+F9 moves like Down", {"\0p"s}, 13, 2},
        {"Up on the first page repaints it", {"\0H"s}, 12, 2},
        {"End", {"\0O"s}, 366, 2},
        {"Ctrl+End", {"\0U"s}, 366, 2},
        {"Ctrl+Page Down", {"\0V"s}, 366, 2},
        {"End, then Page Up", {"\0O"s, "\0I"s}, 343, 3},
        {"End, then Left", {"\0O"s, "\0K"s}, 343, 3},
        {"End, then Page Down repaints the last page", {"\0O"s, "\0Q"s}, 366, 3},
        {"Home, then Page Down", {"\0G"s, "\0Q"s}, 35, 3},
        {"Home brings no credit box", {"\0Q"s, "\0G"s}, 12, 3},
        {"7 brings no credit box", {"\0Q"s, "7"}, 12, 3},
        {"a movement key removes the help box", {"h", "\0P"s}, 13, 2},
        {"F acts as f and removes the help box", {"\0;"s, "F"}, 12, 2},
        {"B acts as b", {"B"}, 12, 2},
        {"movement starts from the current line", {"\0;"s, "\0P"s, "\0P"s, "+"}, 15, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        runWithKeys(c.keys);

        expectPageBeforeExit(c.centre);
        EXPECT_EQ(pagePaints(), c.paints);
        EXPECT_EQ(writesOf({20, 25, creditTop}), 1u);
        expectClearedScreen();
    }
}

TEST(ViewerLoop, UnknownKeysDrawTheHelpBoxAgainAndAgainOverTheFirstPage) {
    const KeyString unknownKeys[] = {
        "h",       "H", "\0;"s, // F1
        "\t",      " ", "0",    "4", "5", "6",
        "\0R"s,    // Insert
        "\0S"s,    // Delete
        "\0w"s,    // Ctrl+Home
        "\0\x84"s, // Ctrl+Page Up
    };
    for (const KeyString& key : unknownKeys) {
        SCOPED_TRACE(testing::PrintToString(key));

        runWithKeys({key, key});

        // The first pass ends with the credit box; all that follows is two help boxes.
        const auto& writes = testBackend::writes();
        const auto afterFirstPass =
            std::find(writes.begin(), writes.end(), testBackend::Write{22, 25, creditBottom});
        ASSERT_NE(afterFirstPass, writes.end());
        const std::vector<testBackend::Write> boxes(afterFirstPass + 1, writes.end());
        ASSERT_EQ(boxes.size() % 2, 0u);
        const auto half = boxes.begin() + static_cast<std::ptrdiff_t>(boxes.size() / 2);
        const std::vector<testBackend::Write> firstBox(boxes.begin(), half);
        const std::vector<testBackend::Write> secondBox(half, boxes.end());
        ASSERT_FALSE(firstBox.empty());
        EXPECT_EQ(firstBox.front(), (testBackend::Write{12, 5, helpTop}));
        EXPECT_EQ(firstBox, secondBox);
        EXPECT_EQ(pagePaints(), 1u);

        // The box covers part of the credit box; its last row is still there.
        const auto rows = replayedRows();
        EXPECT_EQ(rows[22].substr(24, 33), creditBottom);
        EXPECT_EQ(rows[12].substr(4, 71), helpTop);
        expectClearedScreen();
    }
}

TEST(ViewerLoop, SearchKeysInEitherCaseSearchWithoutTheHelpBox) {
    struct Case {
        KeyString key;
        bool opensPrompt;
    };
    const Case cases[] = {
        {"s", true},  {"S", true},  {"/", true},     {"\\", true},
        {"n", false}, {"N", false}, {"\0="s, false}, // F3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.key));

        runWithKeys({c.key});

        EXPECT_EQ(writesOf({25, 1, "Enter word to be searched for:"}), c.opensPrompt ? 1u : 0u);
        // Row 24 is drawn at start-up, by the prompt, and again by the finder.
        EXPECT_EQ(writesOf(24, 1), c.opensPrompt ? 3u : 2u);
        EXPECT_EQ(writesOf({12, 5, helpTop}), 0u);
        expectClearedScreen();
    }
}

namespace {

// The screen at each key that the viewer reads, with the key and how many frames had been
// drawn ahead by then.
struct KeyRead {
    KeyString key;
    console::Screen screen;
    std::size_t framesAhead;
};

std::vector<KeyRead> keysRead(const std::vector<KeyString>& keys, bool drawAhead) {
    testBackend::install();
    if (drawAhead) {
        testBackend::acceptDrawingAhead();
    }
    for (const KeyString& key : keys) {
        testBackend::queueKeys({key});
    }
    std::vector<KeyRead> reads;
    testBackend::observePolls([&reads](const console::Input& input) {
        const KeyString* key = std::get_if<KeyString>(&input);
        if (key != nullptr && !key->empty()) {
            reads.push_back({*key, console::screen(), testBackend::framesAhead().size()});
        }
    });
    runViewer();
    return reads;
}

bool sameScreen(const console::Screen& a, const console::Screen& b) {
    return a.cells == b.cells && a.cursorRow == b.cursorRow && a.cursorColumn == b.cursorColumn &&
           a.cursorVisible == b.cursorVisible;
}

} // namespace

// While the viewer waits it draws what each key that moves the page would show: that must be
// what the key then shows when it comes, from the credit box, the help box, the last page and
// in new colours, and the drawing must leave the screen as it was.
TEST(ViewerLoop, FramesDrawnAheadAreWhatTheirKeysThenShowAndLeaveTheScreenAsItWas) {
    const std::vector<KeyString> keys{"\0Q"s, "\0P"s, "h",    "\0O"s, "\0Q"s, "\0H"s,
                                      "f",    "\0I"s, "\0G"s, "b",    "\0P"s};
    const std::vector<KeyRead> plain = keysRead(keys, false);
    const std::vector<KeyRead> ahead = keysRead(keys, true);
    const std::vector<testBackend::FrameAhead>& frames = testBackend::framesAhead();
    ASSERT_EQ(ahead.size(), keys.size() + 1); // the Escape that ends the script
    ASSERT_EQ(plain.size(), ahead.size());

    std::size_t drawnBefore = 0;
    for (std::size_t index = 0; index < ahead.size(); ++index) {
        SCOPED_TRACE("key " + std::to_string(index));
        EXPECT_TRUE(sameScreen(ahead[index].screen, plain[index].screen));
        // The six keys that move the page, each once at every wait.
        EXPECT_EQ(ahead[index].framesAhead - drawnBefore, 6u);
        if (index + 1 < ahead.size()) {
            const auto first = frames.begin() + static_cast<std::ptrdiff_t>(drawnBefore);
            const auto last =
                frames.begin() + static_cast<std::ptrdiff_t>(ahead[index].framesAhead);
            const auto drawn = std::find_if(first, last, [&](const testBackend::FrameAhead& frame) {
                return frame.key == ahead[index].key;
            });
            const bool movesThePage = ahead[index].key.size() == 2;
            ASSERT_EQ(drawn != last, movesThePage);
            if (movesThePage) {
                EXPECT_TRUE(sameScreen(drawn->screen, ahead[index + 1].screen));
            }
        }
        drawnBefore = ahead[index].framesAhead;
    }
}

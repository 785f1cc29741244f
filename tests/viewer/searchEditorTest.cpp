/*
 * Drives the search prompt with scripted keys, pastes and mouse events, then checks the word it
 * returns, the cursor, the colours and text of rows 24 and 25, and what is left unread. Small
 * helpers each build a Script, and operator+ joins them into one session. runEditor installs the
 * test backend, queues the script batch by batch and calls editSearchWord, which returns once an
 * input ends the editing. The results are then read from the ViewState and from the test screen,
 * so the backend must not be installed again before the checks.
 */
#include "console/console.h"
#include "console/testBackend.h"
#include "viewer/search.h"
#include "viewer/viewState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Batches of input in the order the editor meets them; the inputs of one batch wait
// together.
using Script = std::vector<std::vector<console::Input>>;

// Joins at the level of batches and never merges two of them: typed("a") + Script{{"b", enter}}
// gives a batch with a alone, then one in which Enter waits behind b.
Script operator+(Script first, const Script& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Keys pressed one at a time, each alone in its batch.
Script press(std::vector<KeyString> keys) {
    // The list is taken by value, so its strings can be moved into the script.
    Script script;
    for (KeyString& key : keys) {
        script.push_back({std::move(key)});
    }
    return script;
}

// Every character becomes a key of its own. A key that starts with a NUL can't be made this way,
// as its two characters would be split, so those go through press.
Script typed(const std::string& text) {
    Script script;
    for (const char character : text) {
        script.push_back({KeyString(1, character)});
    }
    return script;
}

// Used to walk the cursor a known distance: 47 Lefts take it from column 80 back to column 33.
Script times(int count, const KeyString& key) {
    return press(std::vector<KeyString>(static_cast<std::size_t>(count), key));
}

// The whole text is one input in one batch, unlike typed, which makes an input for each character.
Script pasted(const std::string& text) {
    return {{console::Paste{text}}};
}

Script mouse(console::MouseAction action, int row, int column) {
    return {{console::MouseEvent{action, row, column}}};
}

Script clicked(int row, int column) {
    return mouse(console::MouseAction::click, row, column);
}

// The keys that begin with a NUL need the s suffix, which keeps the full length of the literal.
// Enter, Escape and Backspace are single characters and do without it.
const KeyString enter = "\r";
const KeyString escape = "\x1b";
const KeyString backspace = "\b";
const KeyString left = "\0K"s;
const KeyString right = "\0M"s;
const KeyString del = "\0S"s;

// The label is 30 characters long. With the two blanks after it the field starts in column 33, and
// its 47 cells end in column 79.
const std::string label = "Enter word to be searched for:";
// 47 characters, all different, so that a shift or a lost character shows.
const std::string fullField = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTU";

// Row 25 while the editor waits: the label, two blank columns, the 47 cells of the field
// and column 80, which the editor never writes.
std::string promptRow(const std::string& field) {
    std::string row = label + "  " + field;
    // Pads a short field to the full row. Even a full field gives only 30 + 2 + 47 = 79
    // characters, so column 80 is expected to be blank.
    row.resize(80, ' ');
    return row;
}

// The caller owns the state, so a test can fill it before the run and inspect it afterwards.
void runEditor(const Script& script, ViewState& state) {
    testBackend::install();
    for (const auto& batch : script) {
        testBackend::queueInputs(batch);
    }
    editSearchWord(state);
}

// The word serves twice, as the expected result and as the expected content of the field on row
// 25. The cursor column counts from 1 on the screen, so an offset of n characters into the field
// is column 33 + n.
struct EditorCase {
    const char* name;
    Script script;
    std::string word;
    int cursorColumn;
};

TEST(SearchEditor, EditsTheFieldAndEndsOnTheRightKey) {
    // For example, "abc" leaves the cursor in column 36, two Lefts take it to 34, and X replaces
    // the b and moves on to 35, giving "aXc". Blanks before the text belong to the word, but cells
    // merely passed over behind it do not: x and then Right gives "x" with the cursor in column
    // 35. In the case with the click on column 40, c lands at offset 7, so five blanks separate it
    // from "ab".
    const EditorCase cases[] = {
        {"Enter at once gives an empty word", press({enter}), "", 33},
        {"Escape at once gives an empty word", press({escape}), "", 33},
        {"Escape after a word keeps the word", typed("ab") + press({escape}), "ab", 35},
        {"word kept in the case typed", typed("OrDer") + press({enter}), "OrDer", 38},
        {"typing overwrites, never inserts",
         typed("abc") + press({left, left}) + typed("X") + press({enter}), "aXc", 35},
        {"three Right arrows keep three leading spaces",
         press({right, right, right}) + typed("ab") + press({enter}), "   ab", 38},
        {"inner spaces stay", typed("a b") + press({enter}), "a b", 36},
        {"47 characters fill the field and the 48th is dropped",
         typed(fullField) + typed("Z") + press({enter}), fullField, 80},
        {"Right arrow stops at column 80", typed(fullField) + press({right, left, enter}),
         fullField, 79},
        {"Left arrow stops at column 33", press({left, left}) + typed("x") + press({right, enter}),
         "x", 35},
        {"Backspace at column 80 removes the 47th character",
         typed(fullField) + press({backspace, enter}), fullField.substr(0, 46), 79},
        {"Delete at column 80 changes nothing", typed(fullField) + press({del, enter}), fullField,
         80},
        {"Delete at column 33 shifts the field left",
         typed(fullField) + times(47, left) + press({del, enter}), fullField.substr(1), 33},
        {"Backspace at column 33 does nothing", typed("ab") + press({left, left, backspace, enter}),
         "ab", 33},
        {"Backspace inside the word", typed("abc") + press({left, backspace, enter}), "ac", 34},
        {"Delete inside the word", typed("abc") + press({left, left, del, enter}), "ac", 34},
        {"a character with Enter waiting behind it is typed, then the input ends",
         typed("a") + Script{{"b", enter}}, "ab", 35},
        {"a character with Left waiting behind it is typed, then the cursor moves",
         typed("ab") + Script{{"c", left}} + press({enter}), "abc", 35},
        {"a burst of letters that arrive together lands in the field in order",
         Script{{"b", "o", "x"}} + press({enter}), "box", 36},
        {"a burst ending in the help box's letters stays typing",
         Script{{"z", "z", "q"}} + press({enter}), "zzq", 36},
        {"characters 127 to 255 are typed like letters", typed("\x7f\x80\xe1\xff") + press({enter}),
         "\x7f\x80\xe1\xff", 37},

        {"a paste is typed and the prompt stays open",
         pasted("taxes") + typed("!") + press({enter}), "taxes!", 39},
        {"a paste overwrites at the cursor",
         typed("abcd") + press({left, left, left}) + pasted("XY") + press({enter}), "aXYd", 36},
        {"control characters of a paste are dropped, not ending the input",
         pasted("ta\tx\re\x1b\ns\x01") + press({enter}), "taxes", 38},
        {"a paste stops at the end of the field",
         typed(fullField.substr(0, 45)) + pasted("XYZ") + press({enter}),
         fullField.substr(0, 45) + "XY", 80},
        {"a paste keeps the codes above 127", pasted("\x7f\x84\xff") + press({enter}),
         "\x7f\x84\xff", 36},
        {"a character with a paste waiting behind it is typed, then the paste",
         Script{{KeyString("a"), console::Paste{"bc"}}} + press({enter}), "abc", 36},
        {"an empty paste changes nothing", typed("ab") + pasted("") + press({enter}), "ab", 35},
        {"a click in the field moves the cursor to that cell",
         typed("abcdef") + clicked(25, 35) + typed("X") + press({enter}), "abXdef", 36},
        {"a click past the word leaves spaces before what is typed next",
         typed("ab") + clicked(25, 40) + typed("c") + press({enter}), "ab     c", 41},
        {"a click on the column past the field", clicked(25, 80) + press({enter}), "", 80},
        {"clicks on the label, the gap and the blank hint row leave the cursor",
         typed("ab") + clicked(25, 5) + clicked(25, 32) + clicked(24, 10) + clicked(3, 40) +
             typed("c") + press({enter}),
         "abc", 36},
        {"the wheel leaves the cursor and the field",
         typed("ab") + mouse(console::MouseAction::wheelUp, 25, 33) +
             mouse(console::MouseAction::wheelDown, 25, 40) + press({enter}),
         "ab", 35},
    };
    for (const EditorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new state for each case, so that no word or pending key carries over from the one
        // before.
        ViewState state;
        runEditor(c.script, state);
        EXPECT_EQ(state.searchWord, c.word);
        EXPECT_EQ(console::screen().cursorRow, 25);
        EXPECT_EQ(console::screen().cursorColumn, c.cursorColumn);
        EXPECT_TRUE(console::screen().cursorVisible);
        EXPECT_EQ(testBackend::rowText(25), promptRow(c.word));
        EXPECT_EQ(testBackend::keysLeft(), 0u) << "the input ended on an earlier key";
    }
}

TEST(SearchEditor, KeysThatAreNotEditingKeysEndTheInputWithoutMovingTheCursor) {
    // Left and Delete are "\0K" and "\0S", so the two lower-case codes in the list check that the
    // editor compares keys exactly, without folding case.
    const KeyString endingKeys[] = {
        "\0G"s, // Home
        "\0O"s, // End
        "\0H"s, // Up
        "\0P"s, // Down
        "\0I"s, // Page Up
        "\0Q"s, // Page Down
        "\0R"s, // Insert
        "\t",   // Tab
        "\0;"s, // F1
        "\0="s, // F3
        "\0k"s, // a lower-case scan code is not the Left arrow
        "\0s"s, // nor the Delete key
        "\x01", // Ctrl+A
    };
    for (const KeyString& key : endingKeys) {
        // PrintToString writes the NUL and the control characters as escapes, so the trace shows
        // which key failed.
        SCOPED_TRACE(testing::PrintToString(key));
        ViewState state;
        runEditor(typed("abc") + press({left, left, key}), state);
        EXPECT_EQ(state.searchWord, "abc");
        // After "abc" the cursor is in column 36 and the two Lefts bring it to 34. It stands
        // inside the word, so a key that moved it either way, or deleted a character, would show.
        EXPECT_EQ(console::screen().cursorColumn, 34);
        EXPECT_EQ(testBackend::rowText(25), promptRow("abc"));
        EXPECT_EQ(testBackend::keysLeft(), 0u);
    }
}

TEST(SearchEditor, PromptReplacesTheHintBarAndWritesInItsLightGreyOnBlack) {
    testBackend::install();
    // What a box or a bright match leaves behind: other colours, and text on row 25.
    console::setColours(14, 3);
    // These leftovers have to be placed between the install and the call of the editor, which is
    // why this test does not go through runEditor.
    console::locate(25, 1, 0);
    console::writeText(std::string(80, 'X'));
    testBackend::queueKeys({"a"});
    testBackend::queueKeys({enter});
    ViewState state;
    editSearchWord(state);

    EXPECT_EQ(testBackend::rowText(24),
              std::string(34, ' ') + "[Esc]=Return" + std::string(34, ' '));
    // The expected row has a blank in column 80, beyond the field, so an X left there from the
    // earlier text would fail.
    EXPECT_EQ(testBackend::rowText(25), promptRow("a"));
    for (const int row : {24, 25}) {
        // The digit is the colour number of a cell: 7 for the light grey text and 0 for the black
        // behind it, over the full width of both rows.
        EXPECT_EQ(testBackend::rowForegrounds(row), std::string(80, '7')) << "row " << row;
        EXPECT_EQ(testBackend::rowBackgrounds(row), std::string(80, '0')) << "row " << row;
    }
}

TEST(SearchEditor, PreviousWordIsNotOffered) {
    ViewState state;
    state.searchWord = "previous word";
    runEditor(typed("x") + press({enter}), state);
    // Had the old word been put into the field, the x would have replaced only its first letter
    // and given "xrevious word".
    EXPECT_EQ(state.searchWord, "x");
}

TEST(SearchEditor, FieldIsRedrawnAfterEveryKey) {
    ViewState state;
    runEditor(typed("ab") + press({left, backspace, enter}), state);

    std::vector<std::string> fields;
    for (const testBackend::Write& write : testBackend::writes()) {
        // A redraw of the field is one write of all 47 cells that starts in column 33. The writes
        // of the label begin elsewhere and are passed over.
        if (write.row == 25 && write.column == 33) {
            fields.push_back(write.text);
        }
    }
    // One drawing of the empty field, then one for each of the four keys before Enter. Left
    // changes no text but still causes a redraw. Backspace, with the cursor on the b, removes the
    // a and pulls the b into the first cell. Enter adds no write.
    const std::vector<std::string> expected = {
        std::string(47, ' '),        "a" + std::string(46, ' '), "ab" + std::string(45, ' '),
        "ab" + std::string(45, ' '), "b" + std::string(46, ' '),
    };
    EXPECT_EQ(fields, expected);
}

TEST(SearchEditor, AClickOnTheEscReturnLabelEndsTheInputAsEscapeDoes) {
    // "[Esc]=Return" stands in columns 35 to 46 of row 24.
    for (const int column : {35, 40, 46}) {
        SCOPED_TRACE(column);
        ViewState state;
        runEditor(typed("ab") + clicked(24, column) + typed("c") + press({enter}), state);
        EXPECT_EQ(state.searchWord, "ab");
        EXPECT_EQ(state.pendingKey, escape);
        // The click ends the input at once, so the c and the Enter behind it both stay in the
        // queue.
        EXPECT_EQ(testBackend::keysLeft(), 2u);
    }
    // One column to either side of the label the click does nothing: the c is typed after "ab" and
    // Enter ends the input as usual.
    for (const int column : {34, 47}) {
        SCOPED_TRACE(column);
        ViewState state;
        runEditor(typed("ab") + clicked(24, column) + typed("c") + press({enter}), state);
        EXPECT_EQ(state.searchWord, "abc");
        EXPECT_EQ(testBackend::keysLeft(), 0u);
    }
}

TEST(SearchEditor, FieldIsRedrawnAfterAPasteAndAClick) {
    ViewState state;
    runEditor(pasted("abc") + clicked(25, 34) + press({enter}), state);

    std::vector<std::string> fields;
    for (const testBackend::Write& write : testBackend::writes()) {
        if (write.row == 25 && write.column == 33) {
            fields.push_back(write.text);
        }
    }
    // The paste is drawn once as a whole, not once for each letter. The click draws the same text
    // again and only moves the cursor, here to column 34, the cell of the b.
    const std::vector<std::string> expected = {
        std::string(47, ' '),
        "abc" + std::string(44, ' '),
        "abc" + std::string(44, ' '),
    };
    EXPECT_EQ(fields, expected);
    EXPECT_EQ(console::screen().cursorColumn, 34);
}

TEST(SearchEditor, TheKeyThatEndsTheInputIsLeftInPendingKey) {
    ViewState state;
    // The Enter is already waiting when b is read. It must still come out as the key that ended
    // the input, and not be lost with the batch.
    runEditor(typed("a") + Script{{"b", enter}}, state);
    EXPECT_EQ(state.pendingKey, "\r");
}

} // namespace

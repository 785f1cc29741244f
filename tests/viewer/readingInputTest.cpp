// The wheel, clicks and pastes while the viewer waits for its next key, against the keys
// that they stand for.
#include "viewer/runViewer.h"

#include "viewerFixtures.h"

#include <gtest/gtest.h>

#include <optional>

using namespace std::string_literals;

namespace {

using console::MouseAction;

console::Input click(int row, int column) {
    return console::MouseEvent{MouseAction::click, row, column};
}

// The default cell lies in the middle of the page, away from the hint bar on rows 24 and 25, so a
// case names a position only where the position matters.
console::Input wheel(MouseAction action, int row = 12, int column = 40) {
    return console::MouseEvent{action, row, column};
}

// Each of these keys is two characters, a NUL and then a code. Without the s suffix the literal
// would end at the NUL and give an empty string.
const KeyString down = "\0P"s;
const KeyString up = "\0H"s;
const KeyString end = "\0O"s;
const KeyString pageDown = "\0Q"s;

// Two runs count as the same when all three fields agree. The writes are held by value, so one run
// can be kept while the next one uses the same test backend.
struct ViewerRun {
    std::vector<testBackend::Write> writes;
    std::size_t inputsLeft;
    std::optional<int> status;
};

// The viewer over the inputs, each alone in its batch; the script then answers Escape.
ViewerRun runWith(const std::vector<console::Input>& inputs) {
    testBackend::install();
    for (const console::Input& input : inputs) {
        // A batch of its own for each input means that none of them has the next one already
        // waiting behind it.
        testBackend::queueInputs({input});
    }
    runViewer();
    return {testBackend::writes(), testBackend::keysLeft(), testBackend::exitStatus()};
}

ViewerRun runWithKeys(const std::vector<KeyString>& keys) {
    return runWith(std::vector<console::Input>(keys.begin(), keys.end()));
}

void expectSameRun(const ViewerRun& actual, const ViewerRun& expected) {
    EXPECT_EQ(actual.writes, expected.writes);
    EXPECT_EQ(actual.inputsLeft, expected.inputsLeft);
    EXPECT_EQ(actual.status, expected.status);
}

// The row of the page that the write log shows last before the screen is cleared.
std::string lastRowOne() {
    std::string row;
    const auto& writes = testBackend::writes();
    for (const testBackend::Write& write : writes) {
        if (write.row == 1 && write.column == 1 && write.text == " ") {
            // A blank written at column 1 marks a new drawing of the row, so what was gathered
            // from earlier pages is dropped. The same blank is appended just after, so the row
            // returned begins with it.
            row.clear();
        }
        if (write.row == 1) {
            row += write.text;
        }
    }
    return row;
}

} // namespace

TEST(ReadingInput, AWheelNotchRunsThreePressesOfTheArrow) {
    struct Case {
        const char* name;
        std::vector<console::Input> inputs;
        std::vector<KeyString> keys;
    };
    // A notch stands for three separate presses, so two notches equal six Downs, and a key queued
    // behind one notch is the fourth key read.
    const Case cases[] = {
        {"down", {wheel(MouseAction::wheelDown)}, {down, down, down}},
        {"up from the last page", {end, wheel(MouseAction::wheelUp)}, {end, up, up, up}},
        {"two notches",
         {wheel(MouseAction::wheelDown), wheel(MouseAction::wheelDown)},
         {down, down, down, down, down, down}},
        {"over the hint bar's labels, where a click would act",
         {wheel(MouseAction::wheelDown, 24, 20), wheel(MouseAction::wheelDown, 25, 77)},
         {down, down, down, down, down, down}},
        {"the key after a notch is read after its three presses",
         {wheel(MouseAction::wheelDown), "x", pageDown},
         {down, down, down, "x", pageDown}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewerRun expected = runWithKeys(c.keys);
        expectSameRun(runWith(c.inputs), expected);
    }
}

TEST(ReadingInput, AWheelNotchMovesThePageThreeLines) {
    const DocumentTable document = decodedDocument();
    runWith({wheel(MouseAction::wheelDown)});
    EXPECT_EQ(lastRowOne(), pageRow(document.line(4)));
    runWith({end, wheel(MouseAction::wheelUp)});
    // The last page shows 23 lines, the first of them lineCount - 22. Three lines up from there
    // gives lineCount - 22 - 3 on row 1.
    EXPECT_EQ(lastRowOne(), pageRow(document.line(document.lineCount() - 22 - 3)));
}

TEST(ReadingInput, AClickOnAHintLabelActsAsItsKey) {
    struct Label {
        const char* name;
        int row;
        int column;
        KeyString key;
    };
    const Label labels[] = {
        {"[F1]=Help", 24, 2, "\0;"s}, {"Search", 24, 23, "s"},      {"Next", 24, 31, "n"},
        {"Foreground", 24, 46, "f"},  {"Background", 24, 68, "b"},  {"eXit", 24, 77, "x"},
        {"up arrow", 25, 3, up},      {"down arrow", 25, 17, down}, {"[PgDn]", 25, 28, pageDown},
        {"[PgUp]", 25, 49, "\0I"s},   {"[Home]", 25, 60, "\0G"s},   {"[End]", 25, 80, end},
    };
    for (const Label& label : labels) {
        SCOPED_TRACE(label.name);
        // From the second page, so that every movement shows; the last key is still unread
        // when a label leaves the viewer.
        const ViewerRun expected = runWithKeys({pageDown, label.key, "\0P"s, "x", pageDown});
        // Only the second input differs between the two runs. The keys behind it show that the
        // click leaves the viewer in the same state as the key does, and for eXit the count of
        // unread inputs must agree as well.
        expectSameRun(runWith({pageDown, click(label.row, label.column), "\0P"s, "x", pageDown}),
                      expected);
    }
}

TEST(ReadingInput, PastesAndOtherClicksRunNoCommandAndDrawNothing) {
    struct Case {
        const char* name;
        console::Input input;
    };
    const Case cases[] = {
        {"a paste that spells the exit key", console::Paste{"taxes"}},
        {"a paste of movement and search keys", console::Paste{"plain\r3s"}},
        {"a paste of Escape", console::Paste{"\x1b"}},
        {"a click on the page", click(5, 40)},
        {"a click between two labels", click(24, 14)},
        {"a click on the first column of the bar", click(24, 1)},
        {"a click beside the last label of row 24", click(24, 80)},
        {"a click between two arrows", click(25, 10)},
    };
    // The expected run lacks the extra input altogether, so one run serves for all the cases. If
    // the x in "taxes" acted as a key, the viewer would end early and leave the f unread.
    const ViewerRun expected = runWithKeys({pageDown, "f"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameRun(runWith({pageDown, c.input, "f"}), expected);
    }
}

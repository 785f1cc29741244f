// The screen as the terminal shows it: the frames drawn ahead, the one for the key that comes
// sent as drafted and nothing more after it, and what the frames change marked for restoring.
#include "terminal/shownScreen.h"
#include "pty/emulatedScreen.h"
#include "terminal/session/restore.h"

// Last: term.h defines names that the headers above use.
#include "tests/terminal/output/entryCapabilities.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

using console::Screen;
using namespace std::string_view_literals;

namespace {

constexpr std::string_view down = "\0P"sv;
constexpr std::string_view pageDown = "\0Q"sv;
constexpr std::array<std::string_view, 2> keys{down, pageDown};

// Rows of text that differ, from the line given on, with the cursor hidden.
Screen pageFrom(int line) {
    Screen screen;
    screen.cursorVisible = false;
    for (int row = 1; row <= console::rowCount; ++row) {
        const std::string text = " line " + std::to_string(line + row - 1);
        for (std::size_t column = 0; column < text.size(); ++column) {
            screen.at(row, static_cast<int>(column) + 1) =
                console::Cell{static_cast<std::uint8_t>(text[column]), 7, 1};
        }
    }
    return screen;
}

Screen frameOf(const KeyString& key) {
    return pageFrom(key == down ? 2 : 1 + console::rowCount);
}

class ShownScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shown.redraw(console::columnCount, console::rowCount);
        ASSERT_NE(shown.frame(first), "");
        shown.written();
    }

    terminal::TerminalCapabilities capabilities = terminfoEntry::load("xterm-256color", true, {});
    terminal::RestoreList restore{-1, -1, termios{}};
    terminal::ShownScreen shown{capabilities, restore};
    const Screen first = pageFrom(1);
};

} // namespace

TEST_F(ShownScreenTest, TheDraftOfTheKeyThatComesIsTheFrameAndNothingMoreIsSent) {
    // The same frames, drawn for the same terminal by a screen that draws nothing ahead.
    terminal::RestoreList plainRestore{-1, -1, termios{}};
    terminal::ShownScreen plain(capabilities, plainRestore);
    plain.redraw(console::columnCount, console::rowCount);
    plain.frame(first);
    plain.written();
    for (const std::string_view key : keys) {
        SCOPED_TRACE(key == down ? "Down" : "Page Down");
        const Screen next = frameOf(KeyString(key));
        const std::string expected = plain.frame(next);
        plain.written();

        shown.drawAhead(first, keys, frameOf, [] { return true; });
        const std::string* drafted = shown.draftFor(KeyString(key));
        ASSERT_NE(drafted, nullptr);
        EXPECT_EQ(*drafted, expected);
        shown.inputTaken();
        // Once sent, what the draft changed is put back at the end as if the frame had been
        // drawn: the scroll region that Down sets above all.
        EXPECT_EQ(restore.undoBytes(), plainRestore.undoBytes());
        if (key == down) {
            EXPECT_NE(restore.undoBytes().find(tiparm(tigetstr("csr"), 0, console::rowCount - 1)),
                      std::string::npos);
        }
        EXPECT_EQ(shown.frame(next), "");

        // Back to the first page for the next key.
        EXPECT_EQ(shown.frame(first), plain.frame(first));
        shown.written();
        plain.written();
    }
    EXPECT_NE(restore.undoBytes().find(terminfoEntry::cap("cnorm")), std::string::npos);
}

TEST_F(ShownScreenTest, AnyOtherInputForgetsTheDrafts) {
    shown.drawAhead(first, keys, frameOf, [] { return true; });
    EXPECT_EQ(shown.draftFor(KeyString("f")), nullptr);
    EXPECT_EQ(shown.draftFor(console::Input(console::Paste{"text"})), nullptr);
    shown.inputTaken();
    EXPECT_EQ(shown.draftFor(KeyString(down)), nullptr);
    // The frame of the key, drawn by the viewer, is sent whole.
    EXPECT_NE(shown.frame(frameOf(KeyString(down))), "");
}

TEST_F(ShownScreenTest, NoFrameIsDrawnAheadWhereInputWaitsOrAfterARedraw) {
    int asked = 0;
    shown.drawAhead(first, keys, frameOf, [&asked] { return ++asked < 2; });
    EXPECT_EQ(asked, 2);
    EXPECT_NE(shown.draftFor(KeyString(down)), nullptr);
    EXPECT_EQ(shown.draftFor(KeyString(pageDown)), nullptr);
    shown.inputTaken();

    shown.drawAhead(first, keys, frameOf, [] { return true; });
    // A resize: the drafts were for the terminal as it was.
    shown.redraw(100, 30);
    EXPECT_EQ(shown.draftFor(KeyString(down)), nullptr);
    shown.inputTaken();

    // While the terminal is too small the screen is not shown, and nothing is drawn ahead.
    shown.redraw(70, 20);
    shown.written();
    shown.drawAhead(first, keys, frameOf, [] { return true; });
    EXPECT_EQ(shown.draftFor(KeyString(down)), nullptr);
}

// On a terminal one row short the last row shows the prompt's row while the cursor is on it:
// the draft of a key that opens the prompt is the frame that the screen then sends, and a
// click on that row lands on the row it shows, at every size the terminal is redrawn at.
TEST_F(ShownScreenTest, OnATerminalOneRowShortTheDraftAndTheClicksFollowTheLastRowShown) {
    const auto withPrompt = [](const KeyString&) {
        Screen prompt = pageFrom(1);
        prompt.at(console::rowCount, 2) = console::Cell{'?', 7, 1};
        prompt.cursorVisible = true;
        prompt.cursorRow = console::rowCount;
        prompt.cursorColumn = 33;
        return prompt;
    };
    const Screen prompt = withPrompt(KeyString("s"));
    constexpr std::array<std::string_view, 1> search{"s"};
    terminal::RestoreList plainRestore{-1, -1, termios{}};
    terminal::ShownScreen plain(capabilities, plainRestore);
    pty::EmulatedScreen emulator(console::rowCount - 1, console::columnCount,
                                 pty::BoldColours::asSent);
    for (terminal::ShownScreen* screen : {&shown, &plain}) {
        screen->redraw(console::columnCount, console::rowCount - 1);
        const std::string& bytes = screen->frame(first);
        if (screen == &plain) {
            emulator.feed(bytes);
        }
        screen->written();
    }
    const std::string expected = plain.frame(prompt);
    // The prompt's row, on the terminal's last row.
    emulator.feed(expected);
    EXPECT_EQ(pty::textOf(emulator.cells(24, 1, 8)), " ?ine 25");
    EXPECT_EQ(emulator.cursor(), std::make_pair(24, 33));

    shown.drawAhead(first, search, withPrompt, [] { return true; });
    const std::string* drafted = shown.draftFor(KeyString("s"));
    ASSERT_NE(drafted, nullptr);
    EXPECT_EQ(*drafted, expected);
    shown.inputTaken();
    EXPECT_EQ(shown.frame(prompt), "");

    struct Size {
        int height;
        int modelRow; // where a click on row 24 lands
    };
    for (const Size size : {Size{24, 25}, Size{25, 24}, Size{30, 24}}) {
        SCOPED_TRACE(size.height);
        shown.redraw(console::columnCount, size.height);
        EXPECT_EQ(shown.modelRowAt(24, prompt), size.modelRow);
        EXPECT_EQ(shown.modelRowAt(24, first), 24);
        EXPECT_EQ(shown.modelRowAt(23, prompt), 23);
    }
}

// A terminal one row short of the PC screen: its last row shows the hint bar's first row, or
// the prompt's row while the cursor is on it, and nothing is drawn or scrolled below it.

#include "pty/emulatedScreen.h"
#include "terminal/output/frame.h"
#include "terminal/output/shownRows.h"

// Last: term.h defines names that the headers above use.
#include "entryCapabilities.h"

#include <gtest/gtest.h>
#include <string>

using console::Cell;
using console::columnCount;
using console::rowCount;
using console::Screen;
using terminal::fewestRows;
using terminal::FrameEncoder;
using terminal::TerminalCapabilities;

namespace {

constexpr int promptColumn = 33;

// Writes text to a whole row of the model, blanks after it, and notes the write.
void writeRow(Screen& screen, FrameEncoder& encoder, int row, const std::string& text,
              std::uint8_t foreground = 0, std::uint8_t background = 7) {
    encoder.noteWritten(row, 1, columnCount);
    for (int column = 1; column <= columnCount; ++column) {
        const auto code = static_cast<std::uint8_t>(
            column <= static_cast<int>(text.size()) ? text[column - 1] : ' ');
        screen.at(row, column) = Cell{code, foreground, background};
    }
}

void writePage(Screen& screen, FrameEncoder& encoder, int firstLine) {
    for (int row = 1; row < fewestRows; ++row) {
        writeRow(screen, encoder, row, " line " + std::to_string(firstLine + row - 1), 7, 1);
    }
}

// The model's text of a row, as the emulator reads it back.
std::string modelRowText(const Screen& screen, int row) {
    std::string text;
    for (int column = 1; column <= columnCount; ++column) {
        text += static_cast<char>(screen.at(row, column).code);
    }
    return text;
}

std::string terminalRowText(const pty::EmulatedScreen& terminal, int row) {
    return pty::textOf(terminal.cells(row, 1, columnCount));
}

TerminalCapabilities shortEntry() {
    TerminalCapabilities capabilities = terminfoEntry::load("xterm-256color", true, {});
    capabilities.height = fewestRows;
    return capabilities;
}

// The encoder of a terminal one row short, redrawn as after start.
struct ShortTerminal {
    explicit ShortTerminal(const TerminalCapabilities& capabilities) : encoder(capabilities) {
        encoder.setHeight(fewestRows);
        encoder.setRowsShown(fewestRows);
        encoder.encodeRedraw();
    }

    std::string frame(const Screen& screen) {
        encoder.encodeFrame(screen);
        std::string out = encoder.output();
        encoder.clearOutput();
        return out;
    }

    FrameEncoder encoder;
};

} // namespace

TEST(ShownRows, TheLastRowOfATerminalOneRowShortShowsThePromptOnlyWhileTheCursorIsOnIt) {
    struct Case {
        int rowsShown;
        bool cursorVisible;
        int cursorRow;
        int row24Shows;     // the model's row on the terminal's row 24
        int shownCursorRow; // where the terminal shows the cursor
    };
    const Case cases[] = {
        {24, true, 25, 25, 24},  // the search prompt open
        {24, false, 25, 24, 25}, // a cursor hidden on row 25 is no prompt
        {24, true, 24, 24, 24},  {24, true, 3, 24, 3},
        {25, true, 25, 24, 25}, // a terminal of the screen's height shows every row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        Screen screen;
        for (int row = 1; row <= rowCount; ++row) {
            screen.at(row, 1).code = static_cast<std::uint8_t>('A' + row);
        }
        screen.cursorVisible = c.cursorVisible;
        screen.cursorRow = c.cursorRow;
        EXPECT_EQ(terminal::modelRowShown(screen, 24, c.rowsShown), c.row24Shows);
        const Screen shown = terminal::screenAsShown(screen, c.rowsShown);
        EXPECT_EQ(shown.at(24, 1).code, 'A' + c.row24Shows);
        EXPECT_EQ(shown.cursorRow, c.shownCursorRow);
        // The page's rows are shown as ever.
        for (int row = 1; row < 24; ++row) {
            EXPECT_EQ(terminal::modelRowShown(screen, row, c.rowsShown), row);
            EXPECT_EQ(shown.at(row, 1).code, 'A' + row);
        }
    }
}

// Page moves, the prompt opened and closed: rows 1 to 24 show what the rule says, the page
// still scrolls inside its own rows, and a row 25 that the terminal does not have is never
// reached (on an emulator that has one, what was written there stays).
TEST(ShortTerminalFrame, NothingIsDrawnOrScrolledBelowTheLastRowShown) {
    const TerminalCapabilities capabilities = shortEntry();
    ShortTerminal shortTerminal(capabilities);
    pty::EmulatedScreen terminal(rowCount, columnCount, pty::BoldColours::asSent);
    terminal.feed(shortTerminal.encoder.output());
    shortTerminal.encoder.clearOutput();

    Screen screen;
    screen.cursorVisible = false;
    writePage(screen, shortTerminal.encoder, 1);
    writeRow(screen, shortTerminal.encoder, 24, " 1Help  Search  Next");
    writeRow(screen, shortTerminal.encoder, 25, " Esc eXit  PgDn PgUp");
    terminal.feed(shortTerminal.frame(screen));
    const std::string marker = "left alone";
    terminal.feed("\x1b"
                  "7" +
                  terminfoEntry::cup(rowCount, 1) + marker +
                  "\x1b"
                  "8");

    struct Step {
        const char* name;
        int firstLine;
        bool promptOpen;
        bool scrolls;
    };
    const Step steps[] = {
        {"line down", 2, false, true},
        {"prompt opened", 2, true, false},
        {"prompt closed", 2, false, false},
        {"page down", 25, false, false},
        {"line up with the prompt open", 24, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        writePage(screen, shortTerminal.encoder, step.firstLine);
        writeRow(screen, shortTerminal.encoder, 25,
                 step.promptOpen ? " Enter word to be searched for:  abc" : " Esc eXit  PgDn PgUp");
        screen.cursorVisible = step.promptOpen;
        screen.cursorRow = 25;
        screen.cursorColumn = promptColumn + 3;
        const std::string out = shortTerminal.frame(screen);
        EXPECT_EQ(out.find(tiparm(tigetstr("csr"), 0, 22)) != std::string::npos, step.scrolls);
        terminal.feed(out);

        for (int row = 1; row <= fewestRows; ++row) {
            const int modelRow = row == fewestRows && step.promptOpen ? rowCount : row;
            EXPECT_EQ(terminalRowText(terminal, row), modelRowText(screen, modelRow))
                << "row " << row;
        }
        EXPECT_EQ(terminalRowText(terminal, rowCount).substr(0, marker.size()), marker);
        if (step.promptOpen) {
            EXPECT_EQ(terminal.cursor(), std::make_pair(fewestRows, promptColumn + 3));
        }
    }
}

// After a clear only the cells written are the program's; the last row of a short terminal
// shows what was written to row 25 even where row 24 was not written.
TEST(ShortTerminalFrame, AWriteToRow25AfterAClearShowsOnTheLastRow) {
    const TerminalCapabilities capabilities = shortEntry();
    ShortTerminal shortTerminal(capabilities);
    pty::EmulatedScreen terminal(fewestRows, columnCount, pty::BoldColours::asSent);
    shortTerminal.encoder.encodeClear();
    terminal.feed(shortTerminal.encoder.output());
    shortTerminal.encoder.clearOutput();

    Screen screen;
    writeRow(screen, shortTerminal.encoder, 25, " Enter word to be searched for:");
    screen.cursorRow = 25;
    screen.cursorColumn = promptColumn;
    terminal.feed(shortTerminal.frame(screen));
    EXPECT_EQ(terminalRowText(terminal, fewestRows), modelRowText(screen, rowCount));
    EXPECT_EQ(terminal.cursor(), std::make_pair(fewestRows, promptColumn));
}

// A terminal wider and taller than the PC screen: whatever the frames do to the screen's 80
// columns, by erasing a row's end or moving the page in a scroll region, the cells beyond
// them stay blank in the terminal's default colours.
#include "pty/emulatedScreen.h"
#include "terminal/output/frame.h"
#include "entryCapabilities.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using console::Cell;
using console::columnCount;
using console::Screen;
using terminal::FrameEncoder;
using terminal::TerminalCapabilities;

namespace {

constexpr int wideColumns = 120;
constexpr int tallRows = 40;

// Rows 1 to 23 as the page view paints them, a few words a line and blanks of code 0, and the
// hint bar below in light grey on black.
void paint(Screen& screen, FrameEncoder& encoder, int firstLine, int foreground, int background) {
    for (int row = 1; row <= console::rowCount; ++row) {
        const bool page = row <= 23;
        std::string text = page ? " line " + std::to_string(firstLine + row - 1) : " Help  eXit";
        text.resize(columnCount, page ? '\0' : ' ');
        encoder.noteWritten(row, 1, text.size());
        for (int column = 1; column <= columnCount; ++column) {
            screen.at(row, column) = Cell{static_cast<std::uint8_t>(text[column - 1]),
                                          static_cast<std::uint8_t>(page ? foreground : 7),
                                          static_cast<std::uint8_t>(page ? background : 0)};
        }
    }
}

bool blankInDefaultColours(const pty::SnapshotCell& cell) {
    return (cell.glyph.empty() || cell.glyph == " ") &&
           cell.background.kind == pty::CellColour::Kind::terminalDefault &&
           !cell.attributes.reverse;
}

TEST(TerminalWide, ErasesAndScrollsLeaveTheCellsBeyondThePcScreenInTheDefaultColours) {
    struct Step {
        int firstLine;
        int foreground;
        int background;
    };
    const Step steps[] = {{1, 7, 1},  {2, 7, 1},  {5, 7, 1},  {4, 7, 1},   {1, 7, 1},
                          {24, 7, 1}, {25, 0, 3}, {22, 0, 3}, {22, 15, 1}, {40, 7, 1}};
    for (const char* term : {"xterm-256color", "tmux-256color", "rxvt-unicode-256color"}) {
        SCOPED_TRACE(term);
        FrameEncoder encoder(terminfoEntry::load(term, true, {}));
        encoder.setWidth(wideColumns);
        encoder.setHeight(tallRows);
        pty::EmulatedScreen emulator(tallRows, wideColumns, pty::BoldColours::asSent);
        Screen screen;
        screen.cursorVisible = false;
        encoder.encodeRedraw();
        for (const Step& step : steps) {
            paint(screen, encoder, step.firstLine, step.foreground, step.background);
            encoder.encodeFrame(screen);
            emulator.feed(encoder.output());
            encoder.clearOutput();
            for (int row = 1; row <= tallRows; ++row) {
                const int first = row <= console::rowCount ? columnCount + 1 : 1;
                for (const pty::SnapshotCell& cell : emulator.cells(row, first, wideColumns)) {
                    ASSERT_TRUE(blankInDefaultColours(cell))
                        << "line " << step.firstLine << ", row " << row << ": "
                        << testing::PrintToString(cell.glyph);
                }
            }
        }
    }
}

} // namespace

// Past the PC screen's last column an erase in the page's colours would colour the cells
// beyond it, so those blanks went out as spaces: a page cost a third more on a terminal wider
// than 80 columns. Erasing a count of cells stops at the screen's edge.
TEST(TerminalWide, AWiderTerminalCostsAboutWhatTheScreenAloneCosts) {
    const auto pageBytes = [](int width, int height) {
        FrameEncoder encoder(terminfoEntry::load("xterm-256color", true, {}));
        encoder.setWidth(width);
        encoder.setHeight(height);
        Screen screen;
        screen.cursorVisible = false;
        encoder.encodeRedraw();
        paint(screen, encoder, 1, 7, 1);
        encoder.encodeFrame(screen);
        encoder.clearOutput();
        std::vector<std::size_t> sizes;
        for (const int firstLine : {24, 25, 24, 2}) {
            paint(screen, encoder, firstLine, 7, 1);
            encoder.encodeFrame(screen);
            sizes.push_back(encoder.output().size());
            encoder.clearOutput();
        }
        return sizes;
    };
    const std::vector<std::size_t> screenAlone = pageBytes(columnCount, console::rowCount);
    const std::vector<std::size_t> wider = pageBytes(wideColumns, tallRows);
    ASSERT_EQ(wider.size(), screenAlone.size());
    for (std::size_t frame = 0; frame < wider.size(); ++frame) {
        // A scroll keeps the cells past the screen's edge blank in the default colours only
        // in the default pen: the frame changes the pen to it and back.
        EXPECT_LE(wider[frame], screenAlone[frame] + 24) << "frame " << frame;
    }
}

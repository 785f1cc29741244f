// Moving the page with the terminal's scroll region: the bytes sent, when the encoder does
// not scroll, and what a terminal emulator shows after the bytes.

#include "codepage/cp437.h"
#include "codepage/utf8.h"
#include "pty/emulatedScreen.h"
#include "terminal/output/frame.h"
#include "entryCapabilities.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <term.h>
#include <vector>

using console::Cell;
using console::columnCount;
using console::Screen;
using terminal::Capability;
using terminal::ColourSettings;
using terminal::FrameEncoder;
using terminal::TerminalCapabilities;

namespace {

constexpr int pageRows = 23;

// Loads a real terminfo entry, as the backend does at start, for a terminal of the given
// height.
TerminalCapabilities entry(const char* term, int height = 25, bool utf8 = true,
                           ColourSettings settings = {}) {
    TerminalCapabilities capabilities = terminfoEntry::load(term, utf8, settings);
    capabilities.height = height;
    return capabilities;
}

using terminfoEntry::cap;
using terminfoEntry::capWith;
using terminfoEntry::cup;

std::string region(int top, int bottom) {
    return tiparm(tigetstr("csr"), top - 1, bottom - 1);
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int time = 0; time < times; ++time) {
        out += text;
    }
    return out;
}

using LineText = std::function<std::string(int)>;

// A made-up document with words of several lengths, empty lines and a line that comes back,
// so that rows look alike at several distances.
std::string documentLine(int line) {
    if (line % 7 == 0) {
        return "";
    }
    if (line % 11 == 0) {
        return "a line that comes back";
    }
    if (line % 13 == 0) {
        return "no-break\xffspaces\xff\xff"; // blank to look at, but not an erased cell
    }
    std::string text = "line " + std::to_string(line);
    for (int word = 0; word < line % 5; ++word) {
        text += " w\x82rd";
    }
    return text;
}

// Lines that are all different, and different in most of their cells.
std::string distinctLine(int line) {
    return std::string(40, static_cast<char>('a' + line % 26)) + std::to_string(line);
}

// One word a line, so that the bytes of a row are easy to spell out.
std::string wordLine(int line) {
    return "Row" + std::to_string(line);
}

// Paints rows 1 to 23 as the page view does: a space, the line, cells of code 0 to the end.
void paintPage(Screen& screen, FrameEncoder& encoder, int firstLine, const LineText& lineText,
               int foreground = 7, int background = 1) {
    for (int row = 1; row <= pageRows; ++row) {
        std::string text = std::string(" ") + lineText(firstLine + row - 1);
        text.resize(columnCount, '\0');
        encoder.noteWritten(row, 1, text.size());
        for (int column = 1; column <= columnCount; ++column) {
            screen.at(row, column) =
                Cell{static_cast<std::uint8_t>(text[column - 1]),
                     static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)};
        }
    }
}

// Rows 24 and 25 in black on light grey, which the page must never move.
void paintHintBar(Screen& screen, FrameEncoder& encoder) {
    for (int row = 24; row <= 25; ++row) {
        const std::string text = row == 24 ? " 1Help  Search  Next  Prev" : " Esc eXit  PgDn PgUp";
        encoder.noteWritten(row, 1, columnCount);
        for (int column = 1; column <= columnCount; ++column) {
            const auto code = static_cast<std::uint8_t>(
                column <= static_cast<int>(text.size()) ? text[column - 1] : ' ');
            screen.at(row, column) = Cell{code, 0, 7};
        }
    }
}

// A box in bright white on blue over rows 20 to 22, as the boxes are drawn over the page.
void paintBox(Screen& screen, FrameEncoder& encoder) {
    for (int row = 20; row <= 22; ++row) {
        encoder.noteWritten(row, 20, 40);
        for (int column = 20; column < 60; ++column) {
            screen.at(row, column) = Cell{static_cast<std::uint8_t>(row == 21 ? 'B' : 0xcd), 15, 1};
        }
    }
}

Screen hiddenCursorScreen() {
    Screen screen;
    screen.cursorVisible = false;
    return screen;
}

std::string encode(FrameEncoder& encoder, const Screen& screen) {
    encoder.encodeFrame(screen);
    std::string out = encoder.output();
    encoder.clearOutput();
    return out;
}

// The text that the model shows on a row, as UTF-8.
std::string modelRowText(const Screen& screen, int row) {
    std::string text;
    for (int column = 1; column <= columnCount; ++column) {
        const std::uint8_t code = screen.at(row, column).code;
        codepage::appendUtf8(text, code == 0 ? U' ' : codepage::cp437ToUnicode[code]);
    }
    return text;
}

std::string colourName(const pty::CellColour& colour) {
    switch (colour.kind) {
    case pty::CellColour::Kind::terminalDefault:
        return "d";
    case pty::CellColour::Kind::indexed:
        return std::to_string(colour.index);
    case pty::CellColour::Kind::rgb:
        break;
    }
    return std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
           std::to_string(colour.blue);
}

// A terminal emulator that the frames are fed to, showing colours as they are sent.
class Emulator {
  public:
    explicit Emulator(int height) : screen_(height, columnCount, pty::BoldColours::asSent) {}

    void feed(const std::string& bytes) { screen_.feed(bytes); }

    // The characters of a row as UTF-8; a cell that was erased and never written is a space.
    std::string rowText(int row) const { return pty::textOf(screen_.cells(row, 1, columnCount)); }

    // How each cell of a row looks: its background and reverse, and for a cell that is not
    // blank its foreground and boldness too.
    std::string rowLooks(int row) const {
        std::string looks;
        for (const pty::SnapshotCell& shown : screen_.cells(row, 1, columnCount)) {
            looks += std::string("[") + colourName(shown.background) +
                     (shown.attributes.reverse ? "r" : "");
            if (!shown.glyph.empty() && shown.glyph != " ") {
                looks += std::string("/") + colourName(shown.foreground) +
                         (shown.attributes.bold ? "b" : "");
            }
            looks += "]";
        }
        return looks;
    }

  private:
    pty::EmulatedScreen screen_;
};

// Checks that the emulator shows what it shows when every cell is drawn afresh, and where
// the glyphs are sent as Unicode, the model's text.
void expectShows(const Emulator& emulator, const Screen& screen, const TerminalCapabilities& caps,
                 int height, const std::string& step) {
    Emulator repainted(height);
    FrameEncoder fresh(caps);
    fresh.encodeRedraw();
    repainted.feed(encode(fresh, screen));
    for (int row = 1; row <= console::rowCount; ++row) {
        if (caps.utf8) {
            EXPECT_EQ(emulator.rowText(row), modelRowText(screen, row)) << step << ", row " << row;
        }
        EXPECT_EQ(emulator.rowText(row), repainted.rowText(row)) << step << ", row " << row;
        EXPECT_EQ(emulator.rowLooks(row), repainted.rowLooks(row)) << step << ", row " << row;
    }
}

// Shows the hint bar, then a first page, as two frames: the terminal is left drawing in the
// page's colours, as it is after any move of the page.
void showPage(Screen& screen, FrameEncoder& encoder, Emulator& emulator, int firstLine,
              const LineText& lineText) {
    paintHintBar(screen, encoder);
    emulator.feed(encode(encoder, screen));
    paintPage(screen, encoder, firstLine, lineText);
    emulator.feed(encode(encoder, screen));
}

} // namespace

TEST(TerminalScroll, ALineMoveScrollsThePageAndSendsOnlyTheRowThatCameIn) {
    const TerminalCapabilities caps = entry("xterm-256color");
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    paintHintBar(screen, encoder);
    paintPage(screen, encoder, 1, wordLine);
    encode(encoder, screen);
    const std::string scrollDown = region(1, 23) + cup(23, 1) + cap("ind");
    const std::string scrollUp = region(1, 23) + cap("home") + cap("ri");

    // The hint bar was drawn last: the page's colours are taken before the scroll, so that
    // the row that comes in is erased in them and only its word is sent, while the region is
    // set and the cursor where the scroll left it: the blank before the word is drawn again,
    // for less than a move. Nothing outside the page changed, so the region stays set.
    paintPage(screen, encoder, 2, wordLine);
    EXPECT_EQ(encode(encoder, screen),
              capWith("setaf", 7) + capWith("setab", 4) + scrollDown + " Row24");

    // Now the terminal erases in the page's blue, the region is set and the cursor on its
    // last row: a return and the line feed, and the word.
    paintPage(screen, encoder, 3, wordLine);
    EXPECT_EQ(encode(encoder, screen), cap("cr") + cap("ind") + " Row25");

    paintPage(screen, encoder, 2, wordLine);
    EXPECT_EQ(encode(encoder, screen), cap("home") + cap("ri") + " Row2");
}

TEST(TerminalScroll, TheShorterOfTheOneLineAndTheCountedScrollIsSent) {
    struct Case {
        const char* term;
        int shift;        // rows up; negative: down
        const char* sent; // ind or ri, sent once a row, or indn or rin, sent once
    };
    const Case cases[] = {
        {"xterm-256color", 1, "ind"},
        {"xterm-256color", 2, "ind"}, // two line feeds, each sent with a return: as long as indn
        {"xterm-256color", 3, "indn"},
        {"xterm-256color", 5, "indn"},
        {"xterm-256color", 22, "indn"},
        {"xterm-256color", -1, "ri"},
        {"xterm-256color", -2, "ri"}, // as long as rin: the plain one
        {"xterm-256color", -3, "rin"},
        {"xterm-256color", -22, "rin"},
        {"linux", 6, "ind"}, // linux has no indn and no rin
        {"linux", -4, "ri"},
        {"tmux-256color", -5, "rin"},
    };
    for (const Case& c : cases) {
        const TerminalCapabilities caps = entry(c.term);
        const int count = std::abs(c.shift);
        const std::string name = c.sent;
        const std::string scroll =
            name.back() == 'n' ? capWith(c.sent, count) : repeated(cap(c.sent), count);
        const std::string step = std::string(c.term) + " by " + std::to_string(c.shift);
        Screen screen = hiddenCursorScreen();
        FrameEncoder encoder(caps);
        Emulator emulator(25);
        showPage(screen, encoder, emulator, 30, distinctLine);

        paintPage(screen, encoder, 30 + c.shift, distinctLine);
        const std::string out = encode(encoder, screen);
        const std::string expected =
            region(1, 23) + (c.shift > 0 ? cup(23, 1) : terminfoEntry::topLeft()) + scroll;
        EXPECT_EQ(out.substr(0, expected.size()), expected) << step;
        emulator.feed(out);
        expectShows(emulator, screen, caps, 25, step);
    }
}

TEST(TerminalScroll, WithoutTheCapabilitiesForTheMoveThePlainDiffIsSent) {
    struct Case {
        const char* term;
        std::vector<Capability> removed;
        int height;
        int shift;
        bool scrolls;
    };
    const Case cases[] = {
        {"xterm-256color", {}, 25, 1, true},
        {"xterm-256color", {Capability::scrollRegion}, 25, 1, false},
        {"xterm-256color", {Capability::scrollRegion}, 25, -1, false},
        {"xterm-256color", {Capability::scrollForward, Capability::scrollForwardBy}, 25, 1, false},
        {"xterm-256color", {Capability::scrollForward, Capability::scrollForwardBy}, 25, -1, true},
        {"xterm-256color", {Capability::scrollReverse, Capability::scrollReverseBy}, 25, -1, false},
        {"xterm-256color", {Capability::scrollReverse, Capability::scrollReverseBy}, 25, 1, true},
        {"xterm-256color", {Capability::scrollForward}, 25, 1, true},  // indn 1 instead
        {"xterm-256color", {Capability::scrollReverse}, 25, -1, true}, // rin 1 instead
        {"xterm-256color", {}, 0, 1, false},  // height unknown: the region cannot be undone
        {"xterm-256color", {}, 24, 1, false}, // smaller than the screen
        {"ansi", {}, 25, 1, false},           // no csr
        {"vt52", {}, 25, -1, false},          // no csr
    };
    entry("xterm-256color");
    const std::string pageRegion = region(1, 23);
    for (const Case& c : cases) {
        TerminalCapabilities caps = entry(c.term, c.height);
        for (const Capability capability : c.removed) {
            caps.strings[static_cast<std::size_t>(capability)].clear();
        }
        const std::string step = std::string(c.term) + " case " + std::to_string(&c - cases);
        Screen screen = hiddenCursorScreen();
        FrameEncoder encoder(caps);
        Emulator emulator(25);
        paintHintBar(screen, encoder);
        paintPage(screen, encoder, 30, distinctLine);
        emulator.feed(encode(encoder, screen));

        paintPage(screen, encoder, 30 + c.shift, distinctLine);
        const std::string out = encode(encoder, screen);
        EXPECT_EQ(out.find(pageRegion) != std::string::npos, c.scrolls) << step;
        // The plain diff sends the letters of every page row.
        for (int row = 1; !c.scrolls && row <= pageRows; ++row) {
            const std::string letters = distinctLine(30 + c.shift + row - 1).substr(0, 40);
            EXPECT_NE(out.find(letters), std::string::npos) << step << ", row " << row;
        }
        if (c.term == std::string("xterm-256color")) {
            emulator.feed(out);
            expectShows(emulator, screen, caps, 25, step);
        }
    }
}

TEST(TerminalScroll, ARowThatCameInIsSentWhereThisFrameDidNotWriteIt) {
    const TerminalCapabilities caps = entry("xterm-256color");
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    Emulator emulator(25);
    showPage(screen, encoder, emulator, 1, wordLine);

    // Rows 1 to 22 move up by one; row 23 keeps what it held, which a scroll of the whole
    // page would erase.
    for (int row = 1; row < pageRows; ++row) {
        const std::string text = std::string(" ") + wordLine(row + 1);
        encoder.noteWritten(row, 1, text.size());
        for (int column = 1; column <= columnCount; ++column) {
            screen.at(row, column).code = static_cast<std::uint8_t>(
                column <= static_cast<int>(text.size()) ? text[column - 1] : 0);
        }
    }
    // Only the rows that moved are scrolled, so that row 23 is left as it is.
    const std::string out = encode(encoder, screen);
    ASSERT_EQ(out.find(region(1, 22)), 0u) << "no scroll: " << ::testing::PrintToString(out);
    emulator.feed(out);
    expectShows(emulator, screen, caps, 25, "row 23 not written");
}

namespace {

// Writes the row as the page view would, the line's text after a space and code 0 to the end.
void paintRow(Screen& screen, FrameEncoder& encoder, int row, const std::string& line,
              int foreground = 7, int background = 1) {
    std::string text = std::string(" ") + line;
    text.resize(columnCount, '\0');
    encoder.noteWritten(row, 1, text.size());
    for (int column = 1; column <= columnCount; ++column) {
        screen.at(row, column) =
            Cell{static_cast<std::uint8_t>(text[column - 1]), static_cast<std::uint8_t>(foreground),
                 static_cast<std::uint8_t>(background)};
    }
}

} // namespace

// The model does not know the viewer's page: whatever band of rows moved is scrolled in a
// region of its own, and the rows around it stay.
TEST(TerminalScroll, AnyBandOfRowsThatMovedIsScrolledInItsOwnRegion) {
    struct Case {
        int top;
        int bottom;
        int shift;
    };
    const Case cases[] = {{5, 15, 2}, {12, 22, -3}, {1, 25, 1}, {3, 25, -1}, {20, 25, 4}};
    for (const Case& c : cases) {
        const std::string step = "rows " + std::to_string(c.top) + " to " +
                                 std::to_string(c.bottom) + " by " + std::to_string(c.shift);
        const TerminalCapabilities caps = entry("xterm-256color", 30);
        Screen screen = hiddenCursorScreen();
        FrameEncoder encoder(caps);
        Emulator emulator(30);
        for (int row = 1; row <= console::rowCount; ++row) {
            paintRow(screen, encoder, row, distinctLine(row));
        }
        emulator.feed(encode(encoder, screen));

        for (int row = c.top; row <= c.bottom; ++row) {
            const int from = row + c.shift;
            paintRow(screen, encoder, row,
                     distinctLine(from >= c.top && from <= c.bottom ? from : 100 + row));
        }
        const std::string out = encode(encoder, screen);
        EXPECT_NE(out.find(region(c.top, c.bottom)), std::string::npos) << step;
        emulator.feed(out);
        expectShows(emulator, screen, caps, 30, step);
    }
}

// A line break on the bottom row scrolls the whole model: the terminal is scrolled alike.
TEST(TerminalScroll, ALineBreakOnTheBottomRowScrollsTheWholeScreen) {
    const TerminalCapabilities caps = entry("xterm-256color");
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    Emulator emulator(25);
    for (int row = 1; row <= console::rowCount; ++row) {
        paintRow(screen, encoder, row, distinctLine(row));
    }
    emulator.feed(encode(encoder, screen));

    std::copy(screen.cells.begin() + columnCount, screen.cells.end(), screen.cells.begin());
    std::fill(screen.cells.end() - columnCount, screen.cells.end(), Cell{32, 7, 1});
    encoder.noteScrolled();
    const std::string out = encode(encoder, screen);
    EXPECT_EQ(out.find(region(1, 25)), 0u);
    EXPECT_LT(out.size(), 64u);
    emulator.feed(out);
    expectShows(emulator, screen, caps, 25, "line break on row 25");
}

TEST(TerminalScroll, APageOfNewLinesIsNotScrolled) {
    const TerminalCapabilities caps = entry("xterm-256color");
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    paintHintBar(screen, encoder);
    paintPage(screen, encoder, 1, distinctLine);
    encode(encoder, screen);

    paintPage(screen, encoder, 24, distinctLine);
    const std::string out = encode(encoder, screen);
    EXPECT_EQ(out.find(region(1, 23)), std::string::npos);
    EXPECT_EQ(out.find(cup(24, 1)), std::string::npos);
}

TEST(TerminalScroll, AScrollThatCostsMoreThanTheChangedCellsIsNotUsed) {
    // Two short rows on an empty page: moving up by one keeps more rows, and the row that
    // comes in is known to be blank, but changing the few cells that differ is shorter still.
    const auto twoRows = [](int line) { return line <= 2 ? wordLine(line) : std::string(); };
    const TerminalCapabilities caps = entry("xterm-256color");
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    Emulator emulator(25);
    showPage(screen, encoder, emulator, 1, twoRows);

    paintPage(screen, encoder, 2, twoRows);
    const std::string out = encode(encoder, screen);
    EXPECT_EQ(out, cup(1, 5) + "2" + cap("nel") + " " + cap("el"));
    emulator.feed(out);
    expectShows(emulator, screen, caps, 25, "two rows up by one");
}

// The page's region stays set from one move of the page to the next, and is set back to the
// whole terminal before anything outside it is drawn, the cursor shown or the screen cleared.
TEST(TerminalScroll, TheScrollRegionIsSetBackBeforeAnythingOutsideItIsDrawn) {
    struct Case {
        const char* after;
        std::function<void(Screen&, FrameEncoder&)> change;
    };
    const Case cases[] = {
        {"a change to the hint bar",
         [](Screen& screen, FrameEncoder& encoder) {
             encoder.noteWritten(24, 40, 1);
             screen.at(24, 40) = Cell{'*', 0, 7};
             encoder.encodeFrame(screen);
         }},
        {"the cursor shown below the page",
         [](Screen& screen, FrameEncoder& encoder) {
             screen.cursorVisible = true;
             screen.cursorRow = 25;
             screen.cursorColumn = 10;
             encoder.encodeFrame(screen);
         }},
        {"a clear and the screen drawn again",
         [](Screen& screen, FrameEncoder& encoder) {
             encoder.encodeClear();
             encoder.encodeFrame(screen);
         }},
        {"a redraw",
         [](Screen& screen, FrameEncoder& encoder) {
             encoder.encodeRedraw();
             encoder.encodeFrame(screen);
         }},
    };
    for (const int height : {25, 30, 60}) {
        for (const Case& c : cases) {
            const std::string step = std::string(c.after) + ", " + std::to_string(height) + " rows";
            const TerminalCapabilities caps = entry("xterm-256color", height);
            Screen screen = hiddenCursorScreen();
            FrameEncoder encoder(caps);
            Emulator emulator(height);
            showPage(screen, encoder, emulator, 1, wordLine);
            paintPage(screen, encoder, 2, wordLine);
            emulator.feed(encode(encoder, screen));
            ASSERT_TRUE(encoder.changes().scrollRegion) << step;

            c.change(screen, encoder);
            const std::string out = encoder.output();
            encoder.clearOutput();
            // Set back before anything is drawn.
            const std::size_t reset = out.find(region(1, height));
            ASSERT_NE(reset, std::string::npos) << step;
            EXPECT_LT(reset, out.find("Row")) << step;
            EXPECT_LT(reset, out.find('*')) << step;
            EXPECT_FALSE(encoder.changes().scrollRegion) << step;
            emulator.feed(out);

            // A line feed on the terminal's last row now moves every row, the hint bar too.
            const std::string row24 = emulator.rowText(24);
            emulator.feed(cup(height, 1) + cap("ind"));
            EXPECT_EQ(emulator.rowText(23), row24) << step;
        }
    }
}

// Steps of a reading session: the page's first line, its colours, and whether a box is
// drawn over it afterwards.
struct Step {
    int firstLine;
    int foreground = 7;
    int background = 1;
    bool box = false;
};

// Bytes that the encoder did not plan may have set a region: a redraw for such a terminal sets
// it back before it draws, though the encoder set none, and restoring is to undo it meanwhile.
TEST(TerminalScroll, ARedrawAfterBytesThatWereNotPlannedSetsTheRegionBack) {
    const TerminalCapabilities caps = entry("xterm-256color");
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    Emulator emulator(console::rowCount);
    showPage(screen, encoder, emulator, 1, wordLine);
    ASSERT_FALSE(encoder.changes().scrollRegion);

    emulator.feed(region(1, 10));
    encoder.encodeRedrawOfUnknown();
    EXPECT_TRUE(encoder.changes().scrollRegion);
    emulator.feed(encode(encoder, screen));

    // A line feed on the last row moves every row again.
    const std::string row24 = emulator.rowText(24);
    emulator.feed(cup(25, 1) + cap("ind"));
    EXPECT_EQ(emulator.rowText(23), row24);
}

TEST(TerminalScroll, TheEmulatorShowsTheModelAfterEveryMove) {
    struct Setup {
        const char* term;
        int height;
        bool utf8;
        ColourSettings colours;
    };
    const Setup setups[] = {
        {"xterm-256color", 25, true, {}},                // sixteen colours
        {"xterm-256color", 40, true, {"truecolor", ""}}, // the PC palette
        {"xterm", 25, true, {}},                         // eight colours, bright as bold
        {"xterm-256color", 25, true, {"", "1"}},         // no colour: bold and reverse
        {"xterm-256color", 25, false, {}},               // boxes in the alternate set
        {"screen-256color", 25, true, {}},               // no bce: new rows in the default colour
        {"tmux-256color", 30, true, {}},
        {"linux", 25, true, {}},                  // no indn and no rin
        {"screen-256color", 25, true, {"", "1"}}, // no bce, but erasing in the default pen
        {"vt100", 25, false, {}},                 // no hpa, padding, no colour
        {"ansi", 25, true, {}},                   // no csr; cud1 is not a line feed
    };
    const Step steps[] = {
        {1},
        {2},
        {3},
        {2},
        {1},
        {4},
        {9},
        {8},
        {31},
        {30},
        {8},
        {30},
        {29},
        {29, 7, 1, true},
        {30},
        {30, 0, 3},
        {31, 0, 3},
        {29, 0, 3},
        {12, 14, 7},
        {13, 14, 7},
        {14, 15, 0},
        {15, 15, 0},
        {14, 15, 0},
        {355 - 22, 7, 1},
        {355 - 21, 7, 1},
        {1, 7, 1},
        {1, 7, 1, true},
        {40, 0, 3, true},
    };
    for (const Setup& setup : setups) {
        const TerminalCapabilities caps =
            entry(setup.term, setup.height, setup.utf8, setup.colours);
        Screen screen = hiddenCursorScreen();
        FrameEncoder encoder(caps);
        Emulator emulator(setup.height);
        paintHintBar(screen, encoder);
        for (const Step& step : steps) {
            paintPage(screen, encoder, step.firstLine, documentLine, step.foreground,
                      step.background);
            if (step.box) {
                paintBox(screen, encoder);
            }
            emulator.feed(encode(encoder, screen));
            const std::string name =
                std::string(setup.term) + " " + std::string(setup.colours.colorTerm) +
                std::string(setup.colours.noColor) + " at line " + std::to_string(step.firstLine);
            expectShows(emulator, screen, caps, setup.height, name);
            // The view holds what the terminal shows: the same screen again sends nothing.
            EXPECT_EQ(encode(encoder, screen), "") << name;
        }
    }
}

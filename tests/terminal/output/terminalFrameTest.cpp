#include "pty/emulatedScreen.h"
#include "terminal/output/frame.h"
#include "entryCapabilities.h"

#include <gtest/gtest.h>
#include <string>
#include <term.h>
#include <vector>

using console::Cell;
using console::Screen;
using terminal::Capability;
using terminal::cellIndex;
using terminal::ColourSettings;
using terminal::FrameEncoder;
using terminal::TerminalCapabilities;

namespace {

// Loads a real terminfo entry, as the backend does at start.
TerminalCapabilities entry(const char* term, bool utf8 = true, ColourSettings settings = {}) {
    return terminfoEntry::load(term, utf8, settings);
}

using terminfoEntry::cap;
using terminfoEntry::capWith;
using terminfoEntry::cup;
using terminfoEntry::topLeft;

// Writes text into the screen at a row and column as the console does, and tells the view.
void paint(Screen& screen, FrameEncoder& encoder, int row, int column, std::string_view text,
           int foreground = 7, int background = 0) {
    encoder.noteWritten(row, column, text.size());
    for (const char code : text) {
        screen.at(row, column) =
            Cell{static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(foreground),
                 static_cast<std::uint8_t>(background)};
        ++column;
    }
}

std::string encode(FrameEncoder& encoder, const Screen& screen) {
    encoder.encodeFrame(screen);
    std::string out = encoder.output();
    encoder.clearOutput();
    return out;
}

// A screen with the cursor hidden, as the viewer leaves it, so that frames hold cells only.
Screen hiddenCursorScreen() {
    Screen screen;
    screen.cursorVisible = false;
    return screen;
}

// A full page: every row written, in the page's, the hint bar's and a box's colours. The
// hint bar comes last, so the terminal is left drawing light grey on black.
void paintFullPage(Screen& screen, FrameEncoder& encoder) {
    for (int row = 1; row <= console::rowCount; ++row) {
        const std::string text = std::string(" Line ") + std::to_string(row);
        const int foreground = row >= 24 ? 7 : (row >= 20 && row <= 22 ? 15 : 7);
        const int background = row >= 24 ? 0 : 1;
        paint(screen, encoder, row, 1, text + std::string(80 - text.size(), '\0'), foreground,
              background);
    }
    paint(screen, encoder, 20, 20, "\xc9\xcd\xcd\xbb", 15, 1);
}

} // namespace

TEST(TerminalFrame, FirstFrameSendsOnlyTheCellsThatWereWritten) {
    const TerminalCapabilities caps = entry("xterm-256color");
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    EXPECT_EQ(encode(encoder, screen), cap("civis"));

    paint(screen, encoder, 3, 5, "AB", 7, 1);
    EXPECT_EQ(encode(encoder, screen),
              cup(3, 5) + cap("sgr0") + capWith("setaf", 7) + capWith("setab", 4) + "AB");
}

TEST(TerminalFrame, RepaintingAnUnchangedPageSendsNextToNothing) {
    const TerminalCapabilities caps = entry("xterm-256color");
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    paintFullPage(screen, encoder);
    const std::string first = encode(encoder, screen);
    for (int row = 1; row <= console::rowCount; ++row) {
        EXPECT_NE(first.find("Line " + std::to_string(row)), std::string::npos) << row;
    }

    paintFullPage(screen, encoder);
    EXPECT_EQ(encode(encoder, screen), "");
}

TEST(TerminalFrame, ChangedCellsAreSentWithOneCursorMoveARun) {
    const TerminalCapabilities caps = entry("xterm-256color");
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    paintFullPage(screen, encoder);
    encode(encoder, screen);

    paint(screen, encoder, 10, 40, "Z");
    EXPECT_EQ(encode(encoder, screen), cup(10, 40) + "Z");

    paint(screen, encoder, 5, 10, "XYZ");
    paint(screen, encoder, 6, 1, "Q");
    EXPECT_EQ(encode(encoder, screen), cup(5, 10) + "XYZ" + cap("nel") + "Q");
}

TEST(TerminalFrame, AWriteToTheLastColumnForgetsWhereTheCursorIs) {
    const TerminalCapabilities caps = entry("xterm-256color");
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    paintFullPage(screen, encoder);
    encode(encoder, screen);

    paint(screen, encoder, 7, 80, "A");
    paint(screen, encoder, 8, 1, "B");
    EXPECT_EQ(encode(encoder, screen), cup(7, 80) + "A" + cup(8, 1) + "B");
}

TEST(TerminalFrame, CursorEndsWhereTheModelHasItWithColumn81ShownAt80) {
    const TerminalCapabilities caps = entry("xterm-256color");
    Screen screen;
    FrameEncoder encoder(caps);
    screen.cursorRow = 25;
    screen.cursorColumn = 81;
    EXPECT_EQ(encode(encoder, screen), cup(25, 80) + cap("cnorm"));
    EXPECT_EQ(encode(encoder, screen), "");

    screen.cursorVisible = false;
    EXPECT_EQ(encode(encoder, screen), cap("civis"));
}

TEST(TerminalFrame, WritesPastColumn80AreTheProgramsOnTheNextRowAndPastRow25Everywhere) {
    terminal::TerminalView view;
    view.noteWritten(3, 80, 3);
    EXPECT_FALSE(view.owns(cellIndex(3, 79)));
    EXPECT_TRUE(view.owns(cellIndex(3, 80)));
    EXPECT_TRUE(view.owns(cellIndex(4, 1)));
    EXPECT_TRUE(view.owns(cellIndex(4, 2)));
    EXPECT_FALSE(view.owns(cellIndex(4, 3)));

    terminal::TerminalView scrolled;
    scrolled.noteWritten(25, 80, 2);
    for (int row = 1; row <= console::rowCount; ++row) {
        EXPECT_TRUE(scrolled.ownsRow(row)) << row;
    }
}

TEST(TerminalFrame, GlyphsAreSentAsUtf8InAUtf8Locale) {
    const TerminalCapabilities caps = entry("xterm-256color");
    struct Case {
        unsigned char code;
        const char* utf8;
    };
    const Case cases[] = {
        {0xc9, "\xe2\x95\x94"}, // ╔
        {0x00, " "},            // an empty cell
        {0x18, "↑"},
        {0x41, "A"},
        {0x82, "é"},
        {0xff, "\xc2\xa0"}, // no-break space
    };
    for (const Case& c : cases) {
        Screen screen = hiddenCursorScreen();
        FrameEncoder encoder(caps);
        encode(encoder, screen);
        paint(screen, encoder, 1, 1, ".");
        encode(encoder, screen);

        paint(screen, encoder, 1, 1, std::string(1, static_cast<char>(c.code)));
        EXPECT_EQ(encode(encoder, screen), cap("cr") + c.utf8) << int{c.code};
    }
}

TEST(TerminalFrame, BrightForegroundsAreBoldOnEightColoursAndBoldEndsWithAReset) {
    const TerminalCapabilities caps = entry("xterm");
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    encode(encoder, screen);
    paint(screen, encoder, 1, 1, "A", 14, 1);
    paint(screen, encoder, 1, 2, "B", 6, 1);
    const std::string pen = capWith("setaf", 3) + capWith("setab", 4);
    EXPECT_EQ(encode(encoder, screen),
              topLeft() + cap("sgr0") + cap("bold") + pen + "A" + cap("sgr0") + pen + "B");
}

TEST(TerminalFrame, ColoursMapToTheTerminalsColourNumbers) {
    struct Case {
        const char* term;
        int foreground;
        int background;
        int ansiForeground;
        int ansiBackground;
    };
    const Case cases[] = {
        {"xterm-256color", 1, 4, 4, 1},  // blue on red: the PC and ANSI swap bits 0 and 2
        {"xterm-256color", 6, 3, 3, 6},  // brown on cyan
        {"xterm-256color", 12, 0, 9, 0}, // light red: the bright form of ANSI red
        {"xterm-256color", 9, 7, 12, 7}, // light blue on light grey
        {"xterm", 12, 5, 1, 5},          // on 8 colours, bright is bold with the dark colour
    };
    for (const Case& c : cases) {
        const TerminalCapabilities caps = entry(c.term);
        Screen screen = hiddenCursorScreen();
        FrameEncoder encoder(caps);
        encode(encoder, screen);
        paint(screen, encoder, 2, 2, "x", c.foreground, c.background);
        const std::string out = encode(encoder, screen);
        EXPECT_NE(out.find(capWith("setaf", c.ansiForeground) + capWith("setab", c.ansiBackground)),
                  std::string::npos)
            << c.term << " " << c.foreground << " on " << c.background;
    }
}

TEST(TerminalFrame, TrueColourGivesThePcPaletteExactly) {
    const TerminalCapabilities caps = entry("xterm-256color", true, {"truecolor", ""});
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    encode(encoder, screen);
    paint(screen, encoder, 1, 1, "A", 6, 1);
    paint(screen, encoder, 1, 2, "B", 14, 1);
    EXPECT_EQ(encode(encoder, screen), topLeft() + cap("sgr0") +
                                           "\x1b[38;2;170;85;0m\x1b[48;2;0;0;170mA"
                                           "\x1b[38;2;255;255;85mB");
}

TEST(TerminalFrame, TrueColourUsesTheEntrysOwnRgbCapabilitiesWhereItHasThem) {
    TerminalCapabilities caps = entry("xterm-256color", true, {"24bit", ""});
    caps.strings[static_cast<std::size_t>(Capability::rgbForeground)] = "<f%p1%d,%p2%d,%p3%d>";
    caps.strings[static_cast<std::size_t>(Capability::rgbBackground)] = "<b%p1%d,%p2%d,%p3%d>";
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    encode(encoder, screen);
    paint(screen, encoder, 1, 1, "A", 9, 6);
    EXPECT_EQ(encode(encoder, screen), topLeft() + cap("sgr0") + "<f85,85,255><b170,85,0>A");
}

// xterm-direct's setaf reads 8 and up as a packed colour: PC colour 15 sent as the number 15
// came out nearly black.
TEST(TerminalFrame, DirectColourEntriesGetThePaletteThroughTheirOwnSetaf) {
    const TerminalCapabilities caps = entry("xterm-direct");
    ASSERT_EQ(caps.colourMode, terminal::ColourMode::direct);
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    encode(encoder, screen);
    paint(screen, encoder, 1, 1, "A", 15, 1);
    EXPECT_EQ(encode(encoder, screen),
              topLeft() + cap("sgr0") + "\x1b[38:2::255:255:255m\x1b[48:2::0:0:170mA");
}

TEST(TerminalFrame, NoColourSendsNoColourCodesAndKeepsBrightAndDarkOnLightApart) {
    const TerminalCapabilities caps = entry("xterm-256color", true, {"truecolor", "1"});
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    encode(encoder, screen);
    for (int foreground = 0; foreground < 16; ++foreground) {
        for (int background = 0; background < 8; ++background) {
            paint(screen, encoder, foreground + 1, background + 1, "x", foreground, background);
        }
    }
    const std::string out = encode(encoder, screen);
    for (int colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(out.find(capWith("setaf", colour)), std::string::npos) << colour;
        EXPECT_EQ(out.find(capWith("setab", colour)), std::string::npos) << colour;
    }
    EXPECT_EQ(out.find(";2;"), std::string::npos);

    struct Case {
        int foreground;
        int background;
        std::string shown;
    };
    const Case cases[] = {
        {7, 1, cap("sgr0") + "M"},                // the page: light on dark
        {15, 1, cap("sgr0") + cap("bold") + "M"}, // a box or the match: bright
        {0, 7, cap("sgr0") + cap("rev") + "M"},   // dark on light
        {14, 7, cap("sgr0") + cap("bold") + "M"}, // yellow is lighter than light grey
        {3, 3, cap("sgr0") + " "},                // text in its ground's colour is unseen
    };
    for (const Case& c : cases) {
        FrameEncoder fresh(caps);
        Screen blank = hiddenCursorScreen();
        encode(fresh, blank);
        paint(blank, fresh, 1, 1, "M", c.foreground, c.background);
        EXPECT_EQ(encode(fresh, blank), topLeft() + c.shown)
            << c.foreground << " on " << c.background;
    }
}

TEST(TerminalFrame, WithoutUtf8BoxesUseTheAlternateSetAndTheRestAscii) {
    const TerminalCapabilities caps = entry("xterm", false);
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    encode(encoder, screen);
    paint(screen, encoder, 1, 1, "\xc9\xcd\xbb\x18\x19\x82");
    EXPECT_EQ(encode(encoder, screen), topLeft() + cap("sgr0") + capWith("setaf", 7) +
                                           capWith("setab", 0) + cap("smacs") + "lqk" +
                                           cap("rmacs") + "^ve");
}

// screen, tmux and the Linux console select line drawing with Shift Out, from whatever set G1
// holds: their enacs puts line drawing there, and a program before may have put another.
TEST(TerminalFrame, EnacsComesBeforeTheFirstGlyphAndAgainAfterARedraw) {
    const TerminalCapabilities caps = entry("screen-256color", false);
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    paint(screen, encoder, 1, 1, "\xc9\xcd\xbb");
    EXPECT_EQ(encode(encoder, screen), cap("civis") + topLeft() + cap("sgr0") +
                                           capWith("setaf", 7) + capWith("setab", 0) +
                                           cap("enacs") + cap("smacs") + "lqk");
    paint(screen, encoder, 2, 1, "\xc9");
    EXPECT_EQ(encode(encoder, screen), cap("nel") + "l") << "once is enough";

    encoder.encodeRedraw();
    const std::string redrawn = encode(encoder, screen);
    ASSERT_NE(redrawn.find(cap("clear")), std::string::npos);
    const std::size_t enable = redrawn.find(cap("enacs"), redrawn.find(cap("clear")));
    ASSERT_NE(enable, std::string::npos);
    EXPECT_LT(enable, redrawn.find(cap("smacs")));
}

TEST(TerminalFrame, WithoutUtf8NoByteAbove127IsSent) {
    for (const char* term : {"xterm", "vt100", "adm3a"}) {
        const TerminalCapabilities caps = entry(term, false);
        Screen screen = hiddenCursorScreen();
        FrameEncoder encoder(caps);
        for (int code = 0; code < 256; ++code) {
            paint(screen, encoder, code / 80 + 1, code % 80 + 1,
                  std::string(1, static_cast<char>(code)));
        }
        const std::string out = encode(encoder, screen);
        for (const char byte : out) {
            ASSERT_LT(static_cast<unsigned char>(byte), 128u) << term;
        }
    }
}

TEST(TerminalFrame, WithoutAnAlternateSetBoxesAreDrawnInAscii) {
    const TerminalCapabilities caps = entry("adm3a", false);
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    encode(encoder, screen);
    paint(screen, encoder, 1, 1, "\xc9\xcd\xbb\xba");
    EXPECT_EQ(encode(encoder, screen), topLeft() + "+-+|");
}

TEST(TerminalFrame, ClearingLeavesTheTerminalsOwnColoursUntilTheProgramWritesAgain) {
    const TerminalCapabilities caps = entry("xterm-256color");
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    paintFullPage(screen, encoder);
    encode(encoder, screen);

    encoder.encodeClear();
    EXPECT_EQ(encoder.output(), cap("sgr0") + cap("clear"));
    encoder.clearOutput();

    // The model after "cls": blank cells in light grey on black, the cursor shown at 1,1. The
    // terminal shows its own default colours, which the cleared model stands for.
    screen = Screen{};
    EXPECT_EQ(encode(encoder, screen), cap("cnorm"));

    // Blanks written in light grey on black are sent: the default colours need not be those.
    screen.cursorVisible = false;
    paint(screen, encoder, 1, 1, std::string(80, ' '));
    EXPECT_EQ(encode(encoder, screen),
              cap("civis") + capWith("setaf", 7) + capWith("setab", 0) + cap("el"));
}

namespace {

// Every cell of every row holds a letter in the page's colours, so that no row ends in
// blanks; the last write, to row 25 column 80, leaves the cursor's position unknown.
void paintLetters(Screen& screen, FrameEncoder& encoder) {
    for (int row = 1; row <= console::rowCount; ++row) {
        std::string text;
        for (int column = 1; column <= console::columnCount; ++column) {
            text += static_cast<char>('a' + (column - 1) % 26);
        }
        paint(screen, encoder, row, 1, text, 7, 1);
    }
}

struct Change {
    int row;
    int column;
    const char* text;
    int foreground = 7;
    int background = 1;
};

} // namespace

TEST(TerminalFrame, BetweenChangesTheShortestOfRedrawingAndEachMoveIsSent) {
    const TerminalCapabilities caps = entry("xterm-256color");
    struct Case {
        std::vector<Change> changes;
        std::string expected;
        const char* what;
    };
    const std::string start = cup(10, 5) + "X";
    const Case cases[] = {
        {{{10, 5, "X"}, {10, 7, "Y"}}, start + "f" + "Y", "one known cell is redrawn"},
        {{{10, 5, "X"}, {10, 9, "Y"}}, start + "fgh" + "Y", "three cells are shorter than cuf"},
        {{{10, 5, "X"}, {10, 12, "Y"}}, start + capWith("cuf", 6) + "Y", "six are longer"},
        {{{10, 5, "X"}, {10, 40, "Y"}}, start + capWith("hpa", 39) + "Y", "hpa ties cuf"},
        {{{10, 5, "X"}, {10, 6, "f", 15}, {10, 8, "Y"}},
         start + capWith("setaf", 15) + "f" + capWith("setaf", 7) + "g" + "Y",
         "the redrawn cell takes its own pen"},
        {{{10, 5, "X"}, {10, 7, "Y", 15}},
         start + "f" + capWith("setaf", 15) + "Y",
         "the pen of the next change costs the same either way"},
        {{{10, 5, "X"}, {11, 1, "Y"}}, start + cap("nel") + "Y", "to the next row's start"},
        {{{10, 5, "X"}, {11, 3, "Y"}}, start + cap("nel") + "ab" + "Y", "and past two cells"},
        {{{10, 5, "X"}, {12, 20, "Y"}}, start + cup(12, 20) + "Y", "cup is shortest"},
        {{{10, 5, "X"}, {10, 80, "Z"}, {11, 1, "Y"}},
         start + capWith("hpa", 79) + "Z" + cup(11, 1) + "Y",
         "after the last column the cursor is not known"},
    };
    for (const Case& c : cases) {
        Screen screen = hiddenCursorScreen();
        FrameEncoder encoder(caps);
        paintLetters(screen, encoder);
        encode(encoder, screen);
        for (const Change& change : c.changes) {
            paint(screen, encoder, change.row, change.column, change.text, change.foreground,
                  change.background);
        }
        EXPECT_EQ(encode(encoder, screen), c.expected) << c.what;
    }
}

TEST(TerminalFrame, CellsThatTheTerminalShowedBeforeAreNeitherRedrawnNorErased) {
    const TerminalCapabilities caps = entry("xterm-256color");
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    encode(encoder, screen);
    // Column 6 and columns 21 on are never written: what the terminal shows there stays,
    // though the model holds blanks that an erase would leave.
    for (int column = 1; column <= console::columnCount; ++column) {
        screen.at(3, column) = Cell{0, 7, 1};
    }
    paint(screen, encoder, 3, 1, "abcde", 7, 1);
    paint(screen, encoder, 3, 7, std::string(14, 'x'), 7, 1);
    encode(encoder, screen);

    paint(screen, encoder, 3, 5, "E", 7, 1);
    paint(screen, encoder, 3, 7, "X", 7, 1);
    paint(screen, encoder, 3, 15, std::string(6, '\0'), 7, 1);
    EXPECT_EQ(encode(encoder, screen),
              capWith("hpa", 4) + "E" + cap("cuf1") + "X" + capWith("cuf", 7) + "      ");
}

TEST(TerminalFrame, TheEndOfARowIsErasedWhereTheBlanksLookAsTheEraseLeavesThem) {
    struct Case {
        const char* term;
        ColourSettings colours;
        int foreground;
        int background;
        std::string pen; // what sets the blanks' pen after the row's letters
        bool erases;
    };
    entry("xterm-256color");
    const Case cases[] = {
        {"xterm-256color", {}, 7, 1, "", true},
        {"xterm-256color", {}, 15, 1, capWith("setaf", 15), true}, // foreground and all
        {"xterm-256color", {}, 7, 3, capWith("setab", 6), true},   // bce: the new ground
        {"screen-256color", {}, 7, 1, "", false},                  // no bce: only defaults
        {"screen-256color", {"", "1"}, 7, 1, "", true},            // no colour: defaults
        {"xterm-256color", {"", "1"}, 0, 7, cap("rev"), false},    // reverse: unsure
        {"xterm-256color", {"truecolor", ""}, 7, 4, "\x1b[48;2;170;0;0m", true},
    };
    for (const Case& c : cases) {
        const TerminalCapabilities caps = entry(c.term, true, c.colours);
        const std::string what = std::string(c.term) + " " + std::to_string(c.foreground) + " on " +
                                 std::to_string(c.background);
        Screen screen = hiddenCursorScreen();
        FrameEncoder encoder(caps);
        paintLetters(screen, encoder);
        encode(encoder, screen);

        paint(screen, encoder, 8, 11, std::string(70, '\0'), c.foreground, c.background);
        const std::string out = encode(encoder, screen);
        if (c.erases) {
            EXPECT_EQ(out, cup(8, 11) + c.pen + cap("el")) << what;
        } else {
            EXPECT_EQ(out.find(cap("el")), std::string::npos) << what;
            EXPECT_NE(out.find(std::string(70, ' ')), std::string::npos) << what;
        }
        // The erased cells are known: the same screen sends nothing, and a letter among
        // them is sent alone.
        EXPECT_EQ(encode(encoder, screen), "") << what;
        paint(screen, encoder, 8, 50, "Q", c.foreground, c.background);
        const std::string letter = encode(encoder, screen);
        EXPECT_EQ(letter.substr(letter.size() - 1), "Q") << what;
        EXPECT_EQ(letter.find(cap("el")), std::string::npos) << what;
    }
}

TEST(TerminalFrame, ARowOfFewWordsAmongBlanksIsErasedFirstWhereThatIsShorter) {
    struct Case {
        const char* term;
        bool erases;
    };
    const Case cases[] = {{"xterm-256color", true}, {"screen-256color", false}};
    for (const Case& c : cases) {
        const TerminalCapabilities caps = entry(c.term);
        Screen screen = hiddenCursorScreen();
        FrameEncoder encoder(caps);
        paintLetters(screen, encoder);
        encode(encoder, screen);

        paint(screen, encoder, 8, 1, std::string(80, '\0'), 7, 1);
        paint(screen, encoder, 8, 40, "XY", 7, 1);
        const std::string out = encode(encoder, screen);
        if (c.erases) {
            EXPECT_EQ(out, cup(8, 1) + cap("el") + capWith("hpa", 39) + "XY") << c.term;
        } else {
            EXPECT_EQ(out.find(cap("el")), std::string::npos) << c.term;
        }
        EXPECT_EQ(encode(encoder, screen), "") << c.term;
    }
}

namespace {

// The page from a line on, as the viewer draws a move: rows 1 to 23, each line unlike the
// next, and the hint bar.
void paintPageFrom(Screen& screen, FrameEncoder& encoder, int firstLine) {
    for (int row = 1; row <= 23; ++row) {
        const int line = firstLine + row - 1;
        const std::string text = " Line " + std::to_string(line) + " " +
                                 std::string(40, static_cast<char>('a' + line % 26));
        paint(screen, encoder, row, 1, text + std::string(80 - text.size(), '\0'), 7, 1);
    }
    paint(screen, encoder, 24, 1, std::string(80, '\xc4'), 0, 7);
}

} // namespace

// A frame drafted ahead for a screen must be the bytes that the same screen gets when it comes
// for real, and drafting must leave the encoder as it was, or, once the draft is adopted, as
// the frame would: a line move sets a scroll region, a page changes every row, a box switches
// character sets where there is no UTF-8, a shown cursor moves.
TEST(TerminalFrame, AFrameDraftedAheadIsTheFrameOfItsScreenAndChangesNothing) {
    struct Case {
        const char* name;
        void (*change)(Screen&, FrameEncoder&);
    };
    const std::vector<Case> cases{
        {"line", [](Screen& screen, FrameEncoder& encoder) { paintPageFrom(screen, encoder, 2); }},
        {"page", [](Screen& screen, FrameEncoder& encoder) { paintPageFrom(screen, encoder, 24); }},
        {"box",
         [](Screen& screen, FrameEncoder& encoder) {
             paint(screen, encoder, 10, 30, "\xc9\xcd\xcd\xcd\xbb", 15, 1);
         }},
        {"cursor",
         [](Screen& screen, FrameEncoder&) {
             screen.cursorVisible = true;
             screen.cursorRow = 25;
             screen.cursorColumn = 12;
         }},
    };
    for (const auto& [term, utf8] : {std::pair{"xterm-256color", true}, {"screen", false}}) {
        for (const Case& c : cases) {
            const std::string step = std::string(term) + ", " + c.name;
            TerminalCapabilities caps = entry(term, utf8);
            // The terminal's own height, so that a band of rows can move.
            caps.height = console::rowCount;
            Screen screen = hiddenCursorScreen();
            FrameEncoder drafting(caps);
            drafting.encodeRedraw();
            paintPageFrom(screen, drafting, 1);
            encode(drafting, screen);
            FrameEncoder plain = drafting;

            const Screen before = screen;
            ASSERT_TRUE(drafting.beginDraft(screen)) << step;
            c.change(screen, drafting);
            const terminal::Draft draft = drafting.endDraft(screen);
            const Screen drafted = screen;
            EXPECT_TRUE(drafting.output().empty()) << step;
            screen = before;
            EXPECT_EQ(encode(drafting, screen), "") << step;
            // Another screen drafted after it, as the keys are drafted one after another, must
            // leave no trace either.
            ASSERT_TRUE(drafting.beginDraft(screen)) << step;
            paintPageFrom(screen, drafting, 40);
            drafting.endDraft(screen);
            screen = before;
            EXPECT_EQ(encode(drafting, screen), "") << step;

            c.change(screen, drafting);
            c.change(screen, plain);
            const std::string frame = encode(plain, screen);
            EXPECT_NE(frame, "") << step;
            EXPECT_EQ(screen.cells, drafted.cells) << step;
            EXPECT_EQ(draft.bytes, frame) << step;
            FrameEncoder adopting = drafting;
            EXPECT_EQ(encode(drafting, screen), frame) << step;
            EXPECT_EQ(draft.after.changes().scrollRegion, plain.changes().scrollRegion) << step;
            EXPECT_EQ(draft.after.changes().alternateSet, plain.changes().alternateSet) << step;
            // Once the draft's bytes are written, the encoder adopts what they leave: the
            // screen drafted needs no byte more.
            adopting.adoptDraft(draft);
            EXPECT_EQ(encode(adopting, screen), "") << step;
            EXPECT_EQ(adopting.changes().scrollRegion, plain.changes().scrollRegion) << step;

            // What follows rests on what the encoder knows: the same for all three.
            paintPageFrom(screen, drafting, 3);
            paintPageFrom(screen, plain, 3);
            paintPageFrom(screen, adopting, 3);
            const std::string next = encode(plain, screen);
            EXPECT_EQ(encode(drafting, screen), next) << step;
            EXPECT_EQ(encode(adopting, screen), next) << step;
        }
    }
}

// A draft rests on the terminal showing the screen: none is begun where cells of it are not the
// program's, where a change has not been encoded, or where bytes wait to be written.
TEST(TerminalFrame, NoDraftIsBegunUnlessTheTerminalShowsTheScreen) {
    TerminalCapabilities caps = entry("xterm-256color");
    caps.height = console::rowCount;
    Screen screen = hiddenCursorScreen();
    FrameEncoder encoder(caps);
    paint(screen, encoder, 1, 1, "only the first row");
    encode(encoder, screen);
    EXPECT_FALSE(encoder.beginDraft(screen));

    encoder.encodeRedraw();
    paintPageFrom(screen, encoder, 1);
    encoder.encodeFrame(screen);
    EXPECT_FALSE(encoder.beginDraft(screen));
    encoder.clearOutput();
    paint(screen, encoder, 5, 5, "changed");
    EXPECT_FALSE(encoder.beginDraft(screen));
    encode(encoder, screen);
    EXPECT_TRUE(encoder.beginDraft(screen));
}

// The Linux console, screen and tmux draw text from G0 after Shift In, which rmacs and sgr0
// send; their enacs designates G1 alone. A program before may have left line drawing in G0,
// where text would show as lines: a redraw puts ASCII there.
TEST(TerminalFrame, TextLeftInLineDrawingByAnEarlierProgramShowsAsText) {
    for (const char* term : {"linux", "screen-256color"}) {
        SCOPED_TRACE(term);
        TerminalCapabilities caps = entry(term, false);
        caps.height = console::rowCount;
        FrameEncoder encoder(caps);
        pty::EmulatedScreen emulator(console::rowCount, console::columnCount,
                                     pty::BoldColours::asSent);
        emulator.feed("\x1b(0");
        Screen screen = hiddenCursorScreen();
        encoder.encodeRedraw();
        paint(screen, encoder, 1, 1, "lq \xc9\xcd lq");
        emulator.feed(encode(encoder, screen));
        std::string shown;
        for (const pty::SnapshotCell& cell : emulator.cells(1, 1, 8)) {
            shown += cell.glyph;
        }
        EXPECT_EQ(shown, "lq \u250c\u2500 lq");
    }
}

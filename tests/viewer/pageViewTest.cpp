#include "viewer/pageView.h"

#include "viewerFixtures.h"

#include <gtest/gtest.h>

namespace {

// The rows in the order in which the write log shows them started.
std::vector<int> paintingOrder() {
    std::vector<int> rows;
    for (const testBackend::Write& write : testBackend::writes()) {
        if (write.column == 1) {
            rows.push_back(write.row);
        }
    }
    return rows;
}

void expectNumberedPage(int centre) {
    for (int row = 1; row <= 23; ++row) {
        EXPECT_EQ(testBackend::rowText(row), pageRow("line " + std::to_string(centre + row - 12)))
            << "row " << row;
    }
}

// Puts something in other colours on every row, so that untouched and overwritten cells
// both show.
void dirtyScreen() {
    console::setColours(4, 6);
    for (int row = 1; row <= 25; ++row) {
        console::locate(row, 1, 1);
        console::writeText(std::string(80, '#'));
    }
    console::screen().border = 6;
    testBackend::clearWrites();
}

} // namespace

TEST(DrawPage, PaintsRowsInAnOrderSetBySecondsAndClampedCentre) {
    struct Case {
        const char* clock;
        std::int16_t centreLine;
        std::vector<int> rows;
    };
    const Case cases[] = {
        // 0 + 12: stride 12.
        {"12:00:00", 12, {1, 13, 2, 14, 3, 15, 4,  16, 5,  17, 6, 18,
                          7, 19, 8, 20, 9, 21, 10, 22, 11, 23, 12}},
        // 8 + 12 = 20: stride 1, top to bottom.
        {"12:00:08", 12, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                          13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
        // The clamped centre counts: 8 + 12 again, not 8 + 0.
        {"12:00:08", 0, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                         13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
        // 7 + 12 = 19 stays 19.
        {"12:00:07", 12, {1, 20, 2,  21, 3,  22, 4,  23, 5,  6,  7, 8,
                          9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        // 26 + 12 = 38 gives 19, not 0.
        {"12:00:26", 12, {1, 20, 2,  21, 3,  22, 4,  23, 5,  6,  7, 8,
                          9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        // 45 + 35 = 80: stride 4.
        {"12:00:45", 35, {1, 5, 9,  13, 17, 21, 2, 6, 10, 14, 18, 22,
                          3, 7, 11, 15, 19, 23, 4, 8, 12, 16, 20}},
        // 59 + 366 = 425: stride 7; 377 is first clamped to 366.
        {"12:00:59", 366, {1,  8,  15, 22, 2,  9, 16, 23, 3, 10, 17, 4,
                           11, 18, 5,  12, 19, 6, 13, 20, 7, 14, 21}},
        {"12:00:59", 377, {1,  8,  15, 22, 2,  9, 16, 23, 3, 10, 17, 4,
                           11, 18, 5,  12, 19, 6, 13, 20, 7, 14, 21}},
        // Only the seconds count: 39 + 13 = 52, stride 14.
        {"07:13:39", 13, {1, 15, 2, 16, 3, 17, 4,  18, 5,  19, 6, 20,
                          7, 21, 8, 22, 9, 23, 10, 11, 12, 13, 14}},
    };
    const DocumentTable document = numberedDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clock) + " centre " + std::to_string(c.centreLine));
        testBackend::install();
        testBackend::setClock(c.clock);
        std::int16_t centre = c.centreLine;

        drawPage(centre, 7, 1, document, document.lineCount());

        EXPECT_EQ(paintingOrder(), c.rows);
        // Whatever the order, the screen is the same page.
        expectNumberedPage(centre);
    }
}

TEST(DrawPage, ClampsCentreLineSoThatThePageLiesInsideTheDocument) {
    struct Case {
        std::int16_t given;
        std::int16_t clamped;
    };
    const Case cases[] = {
        {0, 12},      // Home
        {-11, 12},    // Page Up on the first page
        {11, 12},     // Up on the first page
        {3, 12},      // a search that found line 3: line 3 stands on row 3
        {-32768, 12}, // the lowest value there is
        {12, 12},     // the first page as it is
        {13, 13},     // lines 2 to 24
        {366, 366},   // the last page as it is
        {367, 366},   // Down on the last page
        {370, 366},   // a search that found line 370: it stands on row 16
        {377, 366},   // End
        {389, 366},   // Page Down on the last page
        {32767, 366}, // the highest value there is
    };
    const DocumentTable document = numberedDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE("centre " + std::to_string(c.given));
        testBackend::install();
        std::int16_t centre = c.given;

        drawPage(centre, 7, 1, document, document.lineCount());

        EXPECT_EQ(centre, c.clamped);
        expectNumberedPage(c.clamped);
    }
}

TEST(DrawPage, RowIsASpaceTheLineAndCode0FillerInPageColours) {
    DocumentTable document = numberedDocument();
    const std::string longest(78, 'w');
    document.lines[4] = "";                               // line 5
    document.lines[5] = longest;                          // line 6
    document.lines[6] = "  indented \"quoted\" \xe1\x81"; // line 7
    document.lines[7] = std::string(79, 'y') + "zzz";     // line 8: more than fits

    struct Colours {
        std::int16_t fg;
        std::int16_t bg;
    };
    for (const Colours colours : {Colours{3, 5}, Colours{4, 4}, Colours{0, 7}}) {
        SCOPED_TRACE(std::to_string(colours.fg) + " on " + std::to_string(colours.bg));
        testBackend::install();
        dirtyScreen();
        std::int16_t centre = 12;

        drawPage(centre, colours.fg, colours.bg, document, document.lineCount());

        EXPECT_EQ(testBackend::rowText(5), " " + std::string(79, '\0'));
        EXPECT_EQ(testBackend::rowText(6), " " + longest + std::string(1, '\0'));
        EXPECT_EQ(testBackend::rowText(7), pageRow(document.line(7)));
        EXPECT_EQ(testBackend::rowText(8), " " + std::string(79, 'y'));
        EXPECT_EQ(testBackend::rowText(9), pageRow("line 9"));
        const char fg = "0123456789abcdef"[colours.fg];
        const char bg = "0123456789abcdef"[colours.bg];
        for (int row = 1; row <= 23; ++row) {
            EXPECT_EQ(testBackend::rowForegrounds(row), colourRow(fg)) << "row " << row;
            EXPECT_EQ(testBackend::rowBackgrounds(row), colourRow(bg)) << "row " << row;
        }
        // The hint bar's rows are not the page's.
        for (const int row : {24, 25}) {
            EXPECT_EQ(testBackend::rowText(row), std::string(80, '#'));
            EXPECT_EQ(testBackend::rowForegrounds(row), colourRow('4'));
        }

        const console::Screen& screen = console::screen();
        EXPECT_FALSE(screen.cursorVisible);
        EXPECT_EQ(screen.foreground, colours.fg);
        EXPECT_EQ(screen.background, colours.bg);
        EXPECT_EQ(screen.border, 6);
    }
}

TEST(DrawPage, WritesEachRowAsSpaceLineAndFiller) {
    DocumentTable document = numberedDocument();
    document.lines[0] = "";
    testBackend::install();
    testBackend::setClock("12:00:08"); // top to bottom
    std::int16_t centre = 12;

    drawPage(centre, 7, 1, document, document.lineCount());

    const std::vector<testBackend::Write> firstRows(testBackend::writes().begin(),
                                                    testBackend::writes().begin() + 6);
    const std::vector<testBackend::Write> expected = {
        {1, 1, " "}, {1, 2, ""},       {1, 2, std::string(79, '\0')},
        {2, 1, " "}, {2, 2, "line 2"}, {2, 8, std::string(73, '\0')},
    };
    EXPECT_EQ(firstRows, expected);
    EXPECT_EQ(testBackend::writes().size(), 23u * 3);
}

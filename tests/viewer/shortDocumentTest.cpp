/*
 * Draws documents of 1, 22 and 23 lines around centres before, inside and beyond them, and checks
 * text and colours of all 23 page rows. The backend is installed afresh for each pair, so no row
 * is left over from the pair before.
 */
#include "console/console.h"
#include "console/testBackend.h"
#include "viewer/pageView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

DocumentTable numberedLines(int count) {
    DocumentTable document;
    for (int n = 1; n <= count; ++n) {
        document.lines.push_back("line " + std::to_string(n));
    }
    return document;
}

// The text may have 79 characters at most, since a longer one would make the unsigned count wrap.
// An empty text gives one space and 79 cells of code 0.
std::string pageRow(const std::string& text) {
    return " " + text + std::string(79 - text.size(), '\0');
}

// Documents of up to a page keep their first line on row 1 whatever the movement asks,
// and show empty rows in the page colours after their end.
TEST(ShortDocument, FirstLineStaysOnRowOneAndRowsAfterTheEndAreEmpty) {
    for (const int lineCount : {1, 22, 23}) {
        for (const std::int16_t wanted : {0, 5, 12, 13, 35, 377, -11}) {
            testBackend::install();
            const DocumentTable document = numberedLines(lineCount);
            std::int16_t centreLine = wanted;
            drawPage(centreLine, 7, 1, document, static_cast<std::int16_t>(lineCount));

            EXPECT_EQ(centreLine, 12) << lineCount << " lines, centreLine " << wanted;
            for (int row = 1; row <= 23; ++row) {
                const std::string text = row <= lineCount ? "line " + std::to_string(row) : "";
                EXPECT_EQ(testBackend::rowText(row), pageRow(text))
                    << lineCount << " lines, row " << row;
                EXPECT_EQ(testBackend::rowForegrounds(row), std::string(80, '7'));
                EXPECT_EQ(testBackend::rowBackgrounds(row), std::string(80, '1'));
            }
        }
    }
}

} // namespace

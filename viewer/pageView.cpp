#include "viewer/pageView.h"

#include "console/console.h"
#include "viewer/pageGeometry.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

constexpr int largestWipeStride = 19;
// What a row holds after its leading space.
constexpr std::size_t lineWidth = screenWidth - 1;
// Code 0 fills a row after its text.
constexpr std::array<char, lineWidth> rowFill{};

// A row past the end of a document shorter than a page shows as an empty line, and a line
// too long for the row is cut at column 80, so that it never runs into the next.
void paintRow(int row, int line, const DocumentTable& document, std::int16_t lineCount) {
    const std::string_view text =
        line <= lineCount ? std::string_view(document.line(line)).substr(0, lineWidth) : "";
    console::locate(row, 1, 0);
    console::writeText(" ");
    console::writeText(text);
    console::writeText(std::string_view(rowFill.data(), lineWidth - text.size()));
}

} // namespace

std::int16_t clampedCentreLine(std::int16_t centreLine, std::int16_t lineCount) {
    if (centreLine < centreRow) {
        return centreRow;
    }
    // A document shorter than a page keeps its first line on row 1.
    const int highestCentreLine = std::max(centreRow, lineCount - linesAround);
    return static_cast<std::int16_t>(std::min<int>(centreLine, highestCentreLine));
}

void drawPage(std::int16_t& centreLine, std::int16_t fgColour, std::int16_t bgColour,
              const DocumentTable& document, std::int16_t lineCount) {
    const std::string clock = console::clockText();
    const int seconds = (clock[6] - '0') * 10 + (clock[7] - '0');

    centreLine = clampedCentreLine(centreLine, lineCount);

    int wipeStride = seconds + centreLine;
    console::setColours(fgColour, bgColour);
    while (wipeStride > largestWipeStride) {
        wipeStride -= largestWipeStride;
    }

    // The rows are painted interleaved, wipeStride apart, so that the new page appears in
    // a different order from one call to the next.
    for (int first = 1; first <= wipeStride; ++first) {
        for (int row = first; row <= pageRows; row += wipeStride) {
            paintRow(row, centreLine + row - centreRow, document, lineCount);
        }
    }
}

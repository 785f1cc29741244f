#include "viewer/boxes.h"

#include "console/console.h"
#include "viewer/pageGeometry.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

// The double-line frame, in code page 437.
constexpr char topLeft = '\xC9';
constexpr char topRight = '\xBB';
constexpr char bottomLeft = '\xC8';
constexpr char bottomRight = '\xBC';
constexpr char horizontal = '\xCD';
constexpr char vertical = '\xBA';

constexpr std::string_view doubleQuote = "\"";

// A top or bottom edge: a corner, width - 2 horizontal bars, a corner.
template <std::size_t width> constexpr std::array<char, width> frameEdge(char left, char right) {
    // Fills the whole edge with bars and then overwrites both ends, so the corners must come after
    // the fill.
    std::array<char, width> edge{};
    edge.fill(horizontal);
    edge.front() = left;
    edge.back() = right;
    return edge;
}

// The view refers to the array without copying it, so the array must outlive it. The length is
// passed because the array has no terminating zero.
template <std::size_t width> constexpr std::string_view asText(const std::array<char, width>& row) {
    return {row.data(), row.size()};
}

// From column 5 the box reaches column 75, and its ten rows run from 12 to 21.
constexpr int helpWidth = 71;
constexpr int helpTopRow = 12;
constexpr int helpColumn = 5;
constexpr auto helpTop = frameEdge<helpWidth>(topLeft, topRight);
constexpr auto helpBottom = frameEdge<helpWidth>(bottomLeft, bottomRight);

// A row of the help box. Where the row names a key, the key's name stands between double
// quotes, written as pieces of their own: text, quote, quoted, quote, rest.
struct HelpRow {
    std::string_view text;
    std::string_view quoted = {};
    std::string_view rest = {};

    // The row with "End" measures 49 + 2 + 3 + 17 = 71. When quoted is empty, rest is not counted,
    // just as writeHelpRow does not write it.
    constexpr std::size_t width() const {
        return quoted.empty() ? text.size()
                              : text.size() + 2 * doubleQuote.size() + quoted.size() + rest.size();
    }
};

constexpr std::string_view helpBlankRow =
    "\xBA                                                                     \xBA";

// A hex escape takes in all hex digits that follow it, so the character right after \xBA must not
// be one; here it is a space or the closing quote.
constexpr std::array<HelpRow, 10> helpRows{{
    {asText(helpTop)},
    {"\xBA  The keys that will allow you to navigate within this document are  \xBA"},
    {"\xBA                 highlighted below in the hint bar.                  \xBA"},
    {helpBlankRow},
    {"\xBA If you'd like to register this product, the registration form is at \xBA"},
    {"\xBA the very end of this document.  Just press the ", "End", " key to bring   \xBA"},
    {"\xBA it up, then use your ", "Print Scrn", " key to sent it to your printer.   \xBA"},
    {helpBlankRow},
    {"\xBA     Thank you in advance for sharing this program with others!      \xBA"},
    {asText(helpBottom)},
}};

constexpr bool allRowsAreWide(int width) {
    for (const HelpRow& row : helpRows) {
        if (row.width() != static_cast<std::size_t>(width)) {
            return false;
        }
    }
    return true;
}
// A reworded row that no longer measures 71 stops the build, where otherwise its right side would
// stand out of line with the frame.
static_assert(allRowsAreWide(helpWidth), "every help row spans the box");

// From column 25 the box reaches column 57, over rows 20 to 22.
constexpr int creditWidth = 33;
constexpr int creditTopRow = 20;
constexpr int creditColumn = 25;
constexpr auto creditTop = frameEdge<creditWidth>(topLeft, topRight);
constexpr auto creditBottom = frameEdge<creditWidth>(bottomLeft, bottomRight);

// The frame's sides with one space inside each, around the notice.
constexpr std::array<char, creditWidth> creditMiddleRow() {
    std::array<char, creditWidth> row{};
    row.fill(' ');
    row.front() = vertical;
    row.back() = vertical;
    // The notice takes up indices 2 to 30 of 33, which leaves a space at 31 and the side at 32.
    // Its length is held to 29 where it is declared.
    std::copy(creditNotice.begin(), creditNotice.end(), row.begin() + 2);
    return row;
}
constexpr auto creditMiddle = creditMiddleRow();

constexpr std::array<std::string_view, 3> creditRows{
    asText(creditTop),
    asText(creditMiddle),
    asText(creditBottom),
};

// The bright form of the page foreground, so that a box stands out from the page it covers.
int boxForeground(const ViewState& state) {
    return state.fgColour + brightOffset;
}

// The pieces of a quoted row follow each other without repositioning, so their order here is their
// order on the screen, and only the last goes through writeLine.
void writeHelpRow(const HelpRow& row) {
    if (row.quoted.empty()) {
        console::writeLine(row.text);
        return;
    }
    console::writeText(row.text);
    console::writeText(doubleQuote);
    console::writeText(row.quoted);
    console::writeText(doubleQuote);
    console::writeLine(row.rest);
}

std::string wholeRow(const HelpRow& row) {
    std::string text(row.text);
    if (!row.quoted.empty()) {
        text.append(doubleQuote).append(row.quoted).append(doubleQuote).append(row.rest);
    }
    return text;
}

// The help box's text as it is read aloud, without its frame: the rows inside it with their
// spaces at either end taken off, one after the other with a space between them, and a line
// feed between paragraphs where the box leaves a row blank.
std::string helpText() {
    std::string text;
    bool paragraphEnded = false;
    for (std::size_t index = 1; index + 1 < helpRows.size(); ++index) {
        const std::string row = wholeRow(helpRows[index]);
        // Past the left side, the first character that is no space; the right side itself
        // where the row is blank.
        const std::size_t first = row.find_first_not_of(' ', 1);
        if (row[first] == vertical) {
            paragraphEnded = true;
            continue;
        }
        if (!text.empty()) {
            text += paragraphEnded ? '\n' : ' ';
        }
        paragraphEnded = false;
        text.append(row, first, row.find_last_not_of(' ', row.size() - 2) + 1 - first);
    }
    return text;
}

} // namespace

void showHelpBox(const ViewState& state) {
    console::setColours(boxForeground(state), state.bgColour, 0);
    int row = helpTopRow;
    for (const HelpRow& helpRow : helpRows) {
        console::locate(row++, helpColumn);
        writeHelpRow(helpRow);
    }
    console::noteAttention({.kind = console::AttentionKind::helpBox,
                            .row = helpTopRow,
                            .column = helpColumn,
                            .text = helpText()});
}

void showCreditBox(const ViewState& state) {
    console::setColours(boxForeground(state), state.bgColour);
    int row = creditTopRow;
    for (const std::string_view creditRow : creditRows) {
        console::locate(row++, creditColumn);
        console::writeLine(creditRow);
    }
    console::noteAttention({.kind = console::AttentionKind::creditBox,
                            .row = creditTopRow,
                            .column = creditColumn,
                            .text = std::string(creditNotice)});
}

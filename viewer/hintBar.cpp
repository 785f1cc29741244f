#include "viewer/hintBar.h"

#include "console/console.h"
#include "viewer/pageGeometry.h"
#include "viewer/textOps.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr int plainColour = 7;
constexpr int brightColour = 15;
constexpr int barBackground = 0;

struct HintLabel {
    int line;
    char selector;
    std::string_view label;
};

// The labels in the order in which they appear; every label ends in one space, which
// separates it from the next. "P" in the viewer's key set selects nothing.
constexpr std::array<HintLabel, 13> hintLabels{{
    {1, '1', "[F1]=Help "},
    {1, 'S', "Search "},
    {1, 'N', "Next "},
    {1, 'F', "Foreground "},
    {1, 'B', "Background "},
    {1, 'X', "eXit "},
    {1, 'M', "[Esc]=Return "},
    {2, 'u', "[\x18] "}, // up arrow
    {2, 'd', "[\x19] "}, // down arrow
    {2, 'g', "[PgDn] "},
    {2, 'p', "[PgUp] "},
    {2, 'h', "[Home] "},
    {2, 'n', "[End] "},
}};

std::string labelsOfLine(int line, std::string_view keySet) {
    std::string text;
    for (const HintLabel& hint : hintLabels) {
        if (hint.line == line && keySet.find(hint.selector) != std::string_view::npos) {
            text += hint.label;
        }
    }
    return text;
}

// Widens every space after the first character by the same amount, so that the labels
// spread over the row. Texts that already fill the row are left as they are.
void justify(std::string& text) {
    const int length = static_cast<int>(text.size());
    const int spaces = static_cast<int>(std::count(text.begin(), text.end(), ' '));
    if (spaces == 0 || length >= screenWidth) {
        return;
    }
    const int widening = (screenWidth - length) / spaces;
    // Walking backwards keeps the positions still to be visited where they were.
    for (int position = length; position >= 2; --position) {
        if (text[static_cast<std::size_t>(position - 1)] == ' ') {
            text.insert(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(widening),
                        ' ');
        }
    }
}

// Pads both sides one space at a time; gives the number of spaces put on the left.
int centre(std::string& text) {
    int margin = 0;
    while (text.size() < static_cast<std::size_t>(screenWidth)) {
        text = ' ' + text + ' ';
        ++margin;
    }
    return margin;
}

} // namespace

void drawHintBar(std::string_view keySet, std::int16_t highlight) {
    layoutHintLine(firstHintRow, labelsOfLine(1, keySet), highlight);
    layoutHintLine(lastHintRow, labelsOfLine(2, keySet), 0);
}

void layoutHintLine(int row, std::string_view text, std::int16_t highlight) {
    std::string line = trimTrailingSpaces(text);
    justify(line);
    const int margin = centre(line);

    console::setColours(plainColour, barBackground);
    console::locate(row, 1, 0);
    console::writeText(std::string_view(line).substr(0, screenWidth));

    if (highlight == 0) {
        return;
    }
    // The scan starts two columns into the text, so a capital in a label's first two
    // characters stays grey, and it stops short of the last column.
    console::setColours(brightColour, barBackground);
    for (int column = margin + 3; column < screenWidth; ++column) {
        const char letter = line[static_cast<std::size_t>(column - 1)];
        if (letter >= 'A' && letter <= 'Z') {
            console::locate(row, column, 0);
            console::writeText(std::string_view(&letter, 1));
        }
    }
}

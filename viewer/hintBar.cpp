#include "viewer/hintBar.h"

#include "console/console.h"
#include "console/pcKeys.h"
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
    // The key that the label names, as the keyboard delivers it: a click on the label acts
    // as this key.
    std::string_view key;
};

// The labels in the order in which they appear; every label ends in one space, which
// separates it from the next. "P" in the viewer's key set selects nothing.
constexpr std::array<HintLabel, 13> hintLabels{{
    {1, '1', "[F1]=Help ", pcKeys::f1},
    {1, 'S', "Search ", "s"},
    {1, 'N', "Next ", "n"},
    {1, 'F', "Foreground ", "f"},
    {1, 'B', "Background ", "b"},
    {1, 'X', "eXit ", "x"},
    {1, 'M', "[Esc]=Return ", pcKeys::escape},
    {2, 'u', "[\x18] ", pcKeys::up},
    {2, 'd', "[\x19] ", pcKeys::down},
    {2, 'g', "[PgDn] ", pcKeys::pageDown},
    {2, 'p', "[PgUp] ", pcKeys::pageUp},
    {2, 'h', "[Home] ", pcKeys::home},
    {2, 'n', "[End] ", pcKeys::end},
}};

// A click finds its label by counting the runs of characters other than spaces on the row,
// so no label may hold a space but the one that ends it.
constexpr bool labelsEndInTheirOnlySpace() {
    for (const HintLabel& hint : hintLabels) {
        if (hint.label.find(' ') != hint.label.size() - 1) {
            return false;
        }
    }
    return true;
}
static_assert(labelsEndInTheirOnlySpace(), "a label's only space is its last character");

bool isSelected(const HintLabel& hint, int line, std::string_view keySet) {
    return hint.line == line && keySet.find(hint.selector) != std::string_view::npos;
}

std::string labelsOfLine(int line, std::string_view keySet) {
    std::string text;
    for (const HintLabel& hint : hintLabels) {
        if (isSelected(hint, line, keySet)) {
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

// A hint line as its row shows it: trimmed, justified and centred, at least 80 characters
// long; margin is the number of spaces put on its left.
struct LaidOutLine {
    std::string text;
    int margin;
};

LaidOutLine layOut(std::string_view text) {
    std::string line = trimTrailingSpaces(text);
    justify(line);
    const int margin = centre(line);
    return {std::move(line), margin};
}

// The 0-based number of the run of characters other than spaces that holds column.
int runAt(std::string_view row, int column) {
    int run = -1;
    for (std::size_t at = 0; at < static_cast<std::size_t>(column); ++at) {
        if (row[at] != ' ' && (at == 0 || row[at - 1] == ' ')) {
            ++run;
        }
    }
    return run;
}

} // namespace

void drawHintBar(std::string_view keySet, std::int16_t highlight) {
    layoutHintLine(firstHintRow, labelsOfLine(1, keySet), highlight);
    layoutHintLine(lastHintRow, labelsOfLine(2, keySet), 0);
}

void layoutHintLine(int row, std::string_view text, std::int16_t highlight) {
    const auto [line, margin] = layOut(text);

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

KeyString hintKeyAt(std::string_view keySet, int row, int column) {
    if ((row != firstHintRow && row != lastHintRow) || column < 1 || column > screenWidth) {
        return {};
    }
    const int line = row == firstHintRow ? 1 : 2;
    const std::string shown = layOut(labelsOfLine(line, keySet)).text;
    if (shown[static_cast<std::size_t>(column - 1)] == ' ') {
        return {};
    }
    int run = runAt(shown, column);
    for (const HintLabel& hint : hintLabels) {
        if (isSelected(hint, line, keySet) && run-- == 0) {
            return KeyString(hint.key);
        }
    }
    return {};
}

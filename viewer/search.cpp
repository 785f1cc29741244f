#include "viewer/search.h"

#include "console/console.h"
#include "console/input.h"
#include "console/pcKeys.h"
#include "viewer/hintBar.h"
#include "viewer/pageAttention.h"
#include "viewer/pageGeometry.h"
#include "viewer/pageView.h"
#include "viewer/textOps.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <variant>

namespace {

// The prompt takes the hint bar's bottom row.
constexpr int promptRow = lastHintRow;
constexpr std::string_view promptLabel = "Enter word to be searched for:";
constexpr std::size_t fieldWidth = 47;
// Column c of the prompt row shows field position c - 32. The cursor may stand one column
// past the field, where a typed character has no cell to land in.
constexpr std::int16_t fieldColumn = 33;
constexpr std::int16_t lastCursorColumn = screenWidth;
constexpr int fieldOffset = fieldColumn - 1;

// The not-found message stands on the page's last row.
constexpr int messageRow = pageRows;

// The field with the character at position (1-based) replaced by replacement. A position
// past the end of the field only appends; the next pass cuts the field back to its width.
std::string replaceAt(const std::string& field, int position, std::string_view replacement) {
    const auto index = static_cast<std::size_t>(position - 1);
    std::string result = field.substr(0, index);
    result += replacement;
    if (index < field.size()) {
        result += field.substr(index + 1);
    }
    return result;
}

void deleteUnderCursor(std::string& field, std::int16_t& cursorColumn) {
    field = replaceAt(field, cursorColumn - fieldOffset, "");
}

using EditAction = void (*)(std::string& field, std::int16_t& cursorColumn);

struct EditingKey {
    std::string_view key;
    EditAction action;
};

// Compared with the key as read, before any lower-casing: NUL + "k" is not the Left arrow.
constexpr std::array<EditingKey, 4> editingKeys{{
    {pcKeys::left, [](std::string&, std::int16_t& cursorColumn) { --cursorColumn; }},
    {pcKeys::right, [](std::string&, std::int16_t& cursorColumn) { ++cursorColumn; }},
    {pcKeys::deleteKey, deleteUnderCursor},
    {pcKeys::backspace,
     [](std::string& field, std::int16_t& cursorColumn) {
         if (cursorColumn > fieldColumn) {
             --cursorColumn;
             deleteUnderCursor(field, cursorColumn);
         }
     }},
}};

bool applyEditingKey(const KeyString& key, std::string& field, std::int16_t& cursorColumn) {
    for (const EditingKey& row : editingKeys) {
        if (row.key == key) {
            row.action(field, cursorColumn);
            return true;
        }
    }
    return false;
}

// A character that typing puts into the field: any from 32 up, those above 127 included.
// The others end the input when typed, and are dropped from a paste.
bool isTypable(char character) {
    return static_cast<unsigned char>(character) > 31;
}

bool isTypedCharacter(const KeyString& key) {
    return key.size() == 1 && isTypable(key[0]);
}

// What each pass of the editor starts with: the field at its width, the cursor in it or on
// the column just past it.
void fitField(std::string& field, std::int16_t& cursorColumn) {
    field.resize(fieldWidth, ' ');
    if (cursorColumn < fieldColumn) {
        cursorColumn = fieldColumn;
    }
    if (cursorColumn > lastCursorColumn) {
        cursorColumn = lastCursorColumn;
    }
}

// Typing overwrites, never inserts.
void typeCharacter(std::string& field, std::int16_t& cursorColumn, char character) {
    field = replaceAt(field, cursorColumn - fieldOffset, std::string_view(&character, 1));
    ++cursorColumn;
}

// Each character as if it had been typed alone, in a pass of its own; past the end of the
// field it is dropped as a typed one is.
void typePaste(std::string_view text, std::string& field, std::int16_t& cursorColumn) {
    for (const char character : text) {
        if (isTypable(character)) {
            fitField(field, cursorColumn);
            typeCharacter(field, cursorColumn, character);
        }
    }
}

// A click in the field, or on the column past it where the cursor may stand, moves the
// cursor there; a click on the hint bar's "[Esc]=Return" acts as the key it names. Gives that
// key, or nothing.
KeyString keyOfClick(const console::MouseEvent& mouse, std::int16_t& cursorColumn) {
    if (mouse.action != console::MouseAction::click) {
        return {};
    }
    if (mouse.row == promptRow && mouse.column >= fieldColumn && mouse.column <= lastCursorColumn) {
        cursorColumn = static_cast<std::int16_t>(mouse.column);
        return {};
    }
    return hintKeyAt(promptKeySet, mouse.row, mouse.column);
}

// Waits for the next input. A key comes back as read; a paste or a mouse action is dealt
// with here, and then the key is empty.
KeyString nextPromptKey(std::string& field, std::int16_t& cursorColumn) {
    console::Input input;
    do {
        input = console::pollInput();
    } while (console::isNothing(input));
    if (const console::Paste* paste = std::get_if<console::Paste>(&input)) {
        typePaste(paste->text, field, cursorColumn);
        return {};
    }
    if (const console::MouseEvent* mouse = std::get_if<console::MouseEvent>(&input)) {
        return keyOfClick(*mouse, cursorColumn);
    }
    return std::get<KeyString>(std::move(input));
}

struct Match {
    int line = 0;
    std::int16_t column = 0;
};

// The first line from first to last whose lower-cased text holds pattern, with the position
// of the leftmost occurrence; line 0 when no line does.
Match scanLines(int first, int last, std::string_view pattern, const DocumentTable& document) {
    for (int line = first; line <= last; ++line) {
        const int column = findPosition(lowerCase(document.line(line)), pattern);
        if (column > 0) {
            return {line, static_cast<std::int16_t>(column)};
        }
    }
    return {};
}

void showMatch(ViewState& state, int line, std::size_t patternLength, const DocumentTable& document,
               std::int16_t lineCount) {
    const std::int16_t centreBefore = state.centreLine;
    state.centreLine = static_cast<std::int16_t>(line);
    drawPage(state.centreLine, state.fgColour, state.bgColour, document, lineCount);
    const int shownCentre = state.centreLine;

    console::setColours(state.fgColour + brightOffset, state.bgColour);
    const int matchRow = centreRow - (shownCentre - line);
    console::locate(matchRow, state.matchColumn + 1, 0);
    // The line's own characters, in its own case, cover the match exactly.
    const std::string_view text = document.line(line);
    console::writeText(text.substr(static_cast<std::size_t>(state.matchColumn - 1), patternLength));

    console::Attention attention =
        pageAttention(state.centreLine, centreBefore, document, lineCount);
    attention.kind = console::AttentionKind::match;
    attention.row = matchRow;
    attention.column = state.matchColumn + 1;
    attention.text = text;
    console::noteAttention(attention);

    // The next search starts after the line found, not after the page's centre.
    state.centreLine = static_cast<std::int16_t>(line);
}

void showNotFound(const ViewState& state, std::string_view pattern) {
    std::string message = ">";
    message.append(pattern).append("< Not Found");
    const int margin = std::max(0, (screenWidth - static_cast<int>(message.size())) / 2);
    std::string row(static_cast<std::size_t>(margin), ' ');
    row.append(message).append(static_cast<std::size_t>(margin), ' ');

    console::setColours(state.fgColour + brightOffset, state.bgColour);
    console::locate(messageRow, 1, 0);
    // Kept to the row, so that nothing spills onto the hint bar.
    console::writeText(std::string_view(row).substr(0, screenWidth));
    console::noteAttention({.kind = console::AttentionKind::notFound,
                            .row = messageRow,
                            .column = margin + 1,
                            .text = message});
}

} // namespace

void editSearchWord(ViewState& state) {
    std::int16_t cursorColumn = 0;
    state.searchWord.assign(fieldWidth, ' ');

    // The prompt writes in the light grey on black that the hint bar leaves behind.
    drawHintBar(promptKeySet, 0);
    console::locate(promptRow, 1, 1);
    console::writeText(promptLabel);

    for (;;) {
        fitField(state.searchWord, cursorColumn);
        console::locate(promptRow, fieldColumn);
        console::writeText(state.searchWord);
        console::locate(promptRow, cursorColumn, 1);
        console::noteAttention({.kind = console::AttentionKind::prompt,
                                .row = promptRow,
                                .column = cursorColumn,
                                .text = std::string(promptLabel),
                                .field = trimTrailingSpaces(state.searchWord),
                                .fieldCursor = cursorColumn - fieldColumn});

        KeyString key = nextPromptKey(state.searchWord, cursorColumn);
        if (key.empty()) {
            continue;
        }
        state.pendingKey = std::move(key);
        if (applyEditingKey(state.pendingKey, state.searchWord, cursorColumn)) {
            continue;
        }
        // Each key is taken as if it had been typed alone: on a terminal, keys typed quickly
        // or sent together arrive in one read, and each of them still goes into the field.
        if (!isTypedCharacter(state.pendingKey)) {
            break;
        }
        typeCharacter(state.searchWord, cursorColumn, state.pendingKey[0]);
    }

    state.searchWord = trimTrailingSpaces(state.searchWord);
}

void findNext(ViewState& state, std::string_view pattern, const DocumentTable& document,
              std::int16_t lineCount) {
    drawHintBar(viewerKeySet, -1);

    // From the line after the current one to the end, then from the top round to the current
    // line, which is examined last. The bounds keep every line looked at inside the document.
    const int current = state.centreLine;
    Match match = scanLines(std::max(current + 1, 1), lineCount, pattern, document);
    if (match.line == 0) {
        match = scanLines(1, std::min(current, static_cast<int>(lineCount)), pattern, document);
    }
    state.matchColumn = match.column;

    if (match.line > 0) {
        showMatch(state, match.line, pattern.size(), document, lineCount);
    } else {
        showNotFound(state, pattern);
    }
}

#include "viewer/keyTable.h"

#include "viewer/boxes.h"
#include "viewer/pageGeometry.h"
#include "viewer/pageView.h"
#include "viewer/search.h"
#include "viewer/textOps.h"

#include <array>
#include <string_view>

using namespace std::string_view_literals;

namespace {

constexpr std::int16_t pageStep = pageRows;
constexpr std::int16_t lineStep = 1;
constexpr std::int16_t coloursPerPalette = 8;

void repaint(ViewState& state, const DocumentTable& document) {
    drawPage(state.centreLine, state.fgColour, state.bgColour, document, document.lineCount());
}

void moveBy(ViewState& state, std::int16_t lines, const DocumentTable& document) {
    state.centreLine = static_cast<std::int16_t>(state.centreLine + lines);
    repaint(state, document);
}

void nextColour(std::int16_t& colour) {
    colour = static_cast<std::int16_t>(colour + 1);
    if (colour >= coloursPerPalette) {
        colour = 0;
    }
}

using Action = void (*)(ViewState&, std::string_view key, const DocumentTable&);

struct KeyRow {
    // Unused slots are empty and match nothing.
    KeyRowKeys keys;
    Action action;
};

// Rows in the order in which they are tested; keys arrive lower-cased, so NUL + "q" is
// Page Down (NUL + "Q") and also Alt+F10. "H" is never typed: it is the loop's first key.
constexpr std::array<KeyRow, 10> keyTable{{
    {{"s", "/", "\\"},
     [](ViewState& state, std::string_view, const DocumentTable& document) {
         editSearchWord(state);
         findNext(state, lowerCase(state.searchWord), document, document.lineCount());
     }},
    {{"n", "\0="sv}, // F3
     [](ViewState& state, std::string_view, const DocumentTable& document) {
         findNext(state, lowerCase(state.searchWord), document, document.lineCount());
     }},
    {{"f"},
     [](ViewState& state, std::string_view, const DocumentTable& document) {
         nextColour(state.fgColour);
         repaint(state, document);
     }},
    {{"b"},
     [](ViewState& state, std::string_view, const DocumentTable& document) {
         nextColour(state.bgColour);
         repaint(state, document);
     }},
    {{"\0q"sv, "\r", "3", "\0m"sv}, // Page Down, Enter, 3, Right
     [](ViewState& state, std::string_view, const DocumentTable& document) {
         moveBy(state, pageStep, document);
     }},
    {{"\0o"sv, "1", "\0u"sv, "\0v"sv}, // End, 1, Ctrl+End, Ctrl+Page Down
     [](ViewState& state, std::string_view, const DocumentTable& document) {
         state.centreLine = document.lineCount();
         repaint(state, document);
     }},
    {{"\0p"sv, "+", "2"}, // Down
     [](ViewState& state, std::string_view, const DocumentTable& document) {
         moveBy(state, lineStep, document);
     }},
    {{"\0i"sv, "9", "\0k"sv}, // Page Up, 9, Left
     [](ViewState& state, std::string_view, const DocumentTable& document) {
         moveBy(state, -pageStep, document);
     }},
    {{"\0g"sv, "7", "H"}, // Home, 7, the first key of the run
     [](ViewState& state, std::string_view key, const DocumentTable& document) {
         state.centreLine = 0;
         repaint(state, document);
         if (key == "H") {
             showCreditBox(state);
         }
     }},
    {{"\0h"sv, "-", "8"}, // Up
     [](ViewState& state, std::string_view, const DocumentTable& document) {
         moveBy(state, -lineStep, document);
     }},
}};

constexpr std::array drawnAhead{"\0Q"sv, "\0P"sv, "\0H"sv, "\0I"sv, "\0O"sv, "\0G"sv};

} // namespace

void dispatchKey(ViewState& state, const KeyString& key, const DocumentTable& document) {
    for (const KeyRow& row : keyTable) {
        for (const std::string_view rowKey : row.keys) {
            if (!rowKey.empty() && rowKey == key) {
                row.action(state, key, document);
                return;
            }
        }
    }
    showHelpBox(state);
}

std::array<KeyRowKeys, 10> keyTableKeys() {
    std::array<KeyRowKeys, 10> keys;
    for (std::size_t row = 0; row < keyTable.size(); ++row) {
        keys[row] = keyTable[row].keys;
    }
    return keys;
}

std::span<const std::string_view> drawnAheadKeys() {
    return drawnAhead;
}

#include "viewer/keyTable.h"

#include "console/console.h"
#include "console/pcKeys.h"
#include "viewer/boxes.h"
#include "viewer/pageAttention.h"
#include "viewer/pageGeometry.h"
#include "viewer/pageView.h"
#include "viewer/search.h"
#include "viewer/textOps.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::int16_t pageStep = pageRows;
constexpr std::int16_t lineStep = 1;
constexpr std::int16_t coloursPerPalette = 8;

// Paints the page around centreLine, and tells the user where it now stands.
void repaint(ViewState& state, std::int16_t centreLine, const DocumentTable& document) {
    const std::int16_t centreBefore = state.centreLine;
    state.centreLine = centreLine;
    drawPage(state.centreLine, state.fgColour, state.bgColour, document, document.lineCount());
    console::noteAttention(
        pageAttention(state.centreLine, centreBefore, document, document.lineCount()));
}

void repaint(ViewState& state, const DocumentTable& document) {
    repaint(state, state.centreLine, document);
}

void moveBy(ViewState& state, std::int16_t lines, const DocumentTable& document) {
    repaint(state, static_cast<std::int16_t>(state.centreLine + lines), document);
}

void nextColour(std::int16_t& colour) {
    colour = static_cast<std::int16_t>(colour + 1);
    if (colour >= coloursPerPalette) {
        colour = 0;
    }
}

using Action = void (*)(ViewState&, const DocumentTable&);

void pageForward(ViewState& state, const DocumentTable& document) {
    moveBy(state, pageStep, document);
}

void pageBack(ViewState& state, const DocumentTable& document) {
    moveBy(state, -pageStep, document);
}

void lineForward(ViewState& state, const DocumentTable& document) {
    moveBy(state, lineStep, document);
}

void lineBack(ViewState& state, const DocumentTable& document) {
    moveBy(state, -lineStep, document);
}

void toLastPage(ViewState& state, const DocumentTable& document) {
    repaint(state, document.lineCount(), document);
}

void toFirstPage(ViewState& state, const DocumentTable& document) {
    repaint(state, 0, document);
}

void search(ViewState& state, const DocumentTable& document) {
    editSearchWord(state);
    findNext(state, lowerCase(state.searchWord), document, document.lineCount());
}

void searchAgain(ViewState& state, const DocumentTable& document) {
    findNext(state, lowerCase(state.searchWord), document, document.lineCount());
}

void nextTextColour(ViewState& state, const DocumentTable& document) {
    nextColour(state.fgColour);
    repaint(state, document);
}

void nextBackgroundColour(ViewState& state, const DocumentTable& document) {
    nextColour(state.bgColour);
    repaint(state, document);
}

// A key under the name that --help and the manual page give it, and as the keyboard
// delivers it.
struct NamedKey {
    std::string_view name;
    std::string_view key;
};

// Unused slots are empty and match nothing.
using RowKeys = std::array<NamedKey, 4>;

// The keys on which the loop ends the run, before any dispatch.
constexpr RowKeys exitKeys{{{"x", "x"}, {"Escape", pcKeys::escape}}};

struct KeyRow {
    RowKeys keys;
    std::string_view does;
    // None for the keys that the loop acts on before any dispatch, and for F1, which opens
    // the help box as every key outside the table does.
    Action action;
    // The row moves the page: its first key's frame is drawn ahead while the viewer waits.
    bool drawnAhead;
};

// The rows in the order in which the help lists them; no key is in two rows, so the order
// does not change which row a key finds.
constexpr std::array<KeyRow, 12> keyTable{{
    {{{{"Page Down", pcKeys::pageDown},
       {"Enter", pcKeys::enter},
       {"3", "3"},
       {"Right arrow", pcKeys::right}}},
     "one page forward",
     pageForward,
     true},
    {{{{"Page Up", pcKeys::pageUp}, {"9", "9"}, {"Left arrow", pcKeys::left}}},
     "one page back",
     pageBack,
     true},
    {{{{"Down arrow", pcKeys::down}, {"+", "+"}, {"2", "2"}}},
     "one line forward",
     lineForward,
     true},
    {{{{"Up arrow", pcKeys::up}, {"-", "-"}, {"8", "8"}}}, "one line back", lineBack, true},
    {{{{"End", pcKeys::end},
       {"1", "1"},
       {"Ctrl+End", pcKeys::ctrlEnd},
       {"Ctrl+Page Down", pcKeys::ctrlPageDown}}},
     "to the last page, the order form",
     toLastPage,
     true},
    {{{{"Home", pcKeys::home}, {"7", "7"}}}, "to the first page", toFirstPage, true},
    {{{{"s", "s"}, {"/", "/"}, {"\\", "\\"}}}, "search for a word", search, false},
    {{{{"n", "n"}, {"F3", pcKeys::f3}}}, "search again for the same word", searchAgain, false},
    {{{{"f", "f"}}}, "next text colour", nextTextColour, false},
    {{{{"b", "b"}}}, "next background colour", nextBackgroundColour, false},
    {exitKeys, "clear the screen and leave", nullptr, false},
    {{{{"F1", pcKeys::f1}}}, "the help box; so does any other key", nullptr, false},
}};

// The key that the loop dispatches first, which nobody types: the first page with the
// credit box over it.
constexpr std::string_view startKey = "H";

// Keys arrive lower-cased, so a row holds a key in its lower-cased form: NUL + "q" is Page
// Down (NUL + "Q") and also Alt+F10.
bool holds(const RowKeys& keys, const KeyString& key) {
    const auto sameLowerCased = [](char held, char came) { return lowerCase(held) == came; };
    for (const NamedKey& named : keys) {
        if (!named.key.empty() && std::equal(named.key.begin(), named.key.end(), key.begin(),
                                             key.end(), sameLowerCased)) {
            return true;
        }
    }
    return false;
}

constexpr std::size_t drawnAheadRows = std::count_if(
    keyTable.begin(), keyTable.end(), [](const KeyRow& row) { return row.drawnAhead; });

constexpr std::array<std::string_view, drawnAheadRows> firstKeysDrawnAhead = [] {
    std::array<std::string_view, drawnAheadRows> keys;
    std::size_t next = 0;
    for (const KeyRow& row : keyTable) {
        if (row.drawnAhead) {
            keys[next++] = row.keys[0].key;
        }
    }
    return keys;
}();

} // namespace

void dispatchKey(ViewState& state, const KeyString& key, const DocumentTable& document) {
    if (key == startKey) {
        toFirstPage(state, document);
        showCreditBox(state);
        return;
    }
    for (const KeyRow& row : keyTable) {
        if (row.action != nullptr && holds(row.keys, key)) {
            row.action(state, document);
            return;
        }
    }
    showHelpBox(state);
}

bool isExitKey(const KeyString& key) {
    return holds(exitKeys, key);
}

std::span<const std::string_view> drawnAheadKeys() {
    return firstKeysDrawnAhead;
}

std::array<KeyHelpRow, 12> viewerKeyHelp() {
    std::array<KeyHelpRow, 12> help;
    for (std::size_t row = 0; row < keyTable.size(); ++row) {
        help[row].does = keyTable[row].does;
        for (std::size_t slot = 0; slot < keyTable[row].keys.size(); ++slot) {
            help[row].keys[slot] = keyTable[row].keys[slot].name;
        }
    }
    return help;
}

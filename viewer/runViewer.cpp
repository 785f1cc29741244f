#include "viewer/runViewer.h"

#include "console/console.h"
#include "viewer/hintBar.h"
#include "viewer/keyTable.h"
#include "viewer/readingInput.h"
#include "viewer/textOps.h"

#include <array>
#include <string_view>

using namespace std::string_view_literals;

namespace {

// The keys that move the page, as the keyboard delivers them: Page Down, Down, Up, Page Up,
// End and Home. Their frames are drawn ahead while the viewer waits, so that the page moves
// the moment one of them comes.
constexpr std::array aheadKeys{"\0Q"sv, "\0P"sv, "\0H"sv, "\0I"sv, "\0O"sv, "\0G"sv};

void drawAhead(const ViewState& state, const DocumentTable& document) {
    // The screen as it stands, put back after each key's drawing.
    console::Screen shown;
    for (const std::string_view key : aheadKeys) {
        if (!console::beginAhead(shown)) {
            return;
        }
        ViewState ahead = state;
        dispatchKey(ahead, lowerCase(key), document);
        console::endAhead(KeyString(key), shown);
    }
}

bool isExitKey(const KeyString& key) {
    return key == "x" || key == "\x1b";
}

} // namespace

DocumentTable startViewer() {
    DocumentTable document = storedDocument();
    decodeQuoteMarks(document);
    drawHintBar(viewerKeySet, -1);
    return document;
}

bool stepViewer(ViewState& state, const DocumentTable& document) {
    const KeyString key = state.pendingKey;
    dispatchKey(state, key, document);
    // The rest of a wheel notch's presses come without a wait between them.
    if (state.pendingRepeats > 0) {
        --state.pendingRepeats;
        return true;
    }

    drawAhead(state, document);
    // The wait is a busy poll; the console's backend keeps it from burning a processor.
    do {
        state.pendingKey = readingKeyOf(console::pollInput(), state.pendingRepeats);
    } while (state.pendingKey.empty());
    state.pendingKey = lowerCase(state.pendingKey);
    return !isExitKey(state.pendingKey);
}

void runViewer() {
    ViewState state;
    const DocumentTable document = startViewer();
    while (stepViewer(state, document)) {
    }
    console::runCommand("cls");
    console::endProgram(0);
}

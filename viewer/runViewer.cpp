#include "viewer/runViewer.h"

#include "console/console.h"
#include "viewer/hintBar.h"
#include "viewer/keyTable.h"
#include "viewer/readingInput.h"
#include "viewer/textOps.h"

namespace {

// So that the page moves the moment one of these keys comes, each is dispatched on a copy of
// the state while the viewer waits.
void drawAhead(const ViewState& state, const DocumentTable& document) {
    console::drawAhead(drawnAheadKeys(), [&state, &document](const KeyString& key) {
        ViewState ahead = state;
        dispatchKey(ahead, lowerCase(key), document);
    });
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

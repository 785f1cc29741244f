#include "viewer/runViewer.h"

#include "console/console.h"
#include "viewer/hintBar.h"
#include "viewer/keyTable.h"
#include "viewer/textOps.h"

namespace {

bool isExitKey(const KeyString& key) {
    return key == "x" || key == "\x1b";
}

} // namespace

void runViewer() {
    DocumentTable document = storedDocument();
    ViewState state;
    decodeQuoteMarks(document);
    drawHintBar(viewerKeySet, -1);

    for (;;) {
        const KeyString key = state.pendingKey;
        dispatchKey(state, key, document);

        // The wait is a busy poll; the console's backend keeps it from burning a processor.
        do {
            state.pendingKey = console::pollKey();
        } while (state.pendingKey.empty());
        state.pendingKey = lowerCase(state.pendingKey);
        if (isExitKey(state.pendingKey)) {
            break;
        }
    }

    console::runCommand("cls");
    console::endProgram(0);
}

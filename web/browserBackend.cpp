// The page's side of this backend is page.js, reached through the functions that it puts on
// the module object: setPalette, showFrame, showEnd and nextInput. The page passes each key
// event to lecternKeyDown, and wakes the wait when the reader takes it.
#include "web/browserBackend.h"

#include "console/console.h"
#include "console/pcColours.h"
#include "terminal/clock.h"
#include "web/browserKeys.h"
#include "web/cellChanges.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <vector>

namespace {

// The bodies are JavaScript, which clang-format would take apart as C++.
// clang-format off

// One frame: the changed cells, which point into the module's memory and are read before
// this returns, the cursor's place, or 0 and 0 while it is hidden, and the border's colour.
EM_JS(void, pageShowFrame, (const cellChanges::CellChange* changes, int count, int cursorRow,
                            int cursorColumn, int border), {
    Module.showFrame(HEAPU16.subarray(changes >> 1, (changes >> 1) + 3 * count), cursorRow,
                     cursorColumn, border);
});

EM_JS(void, pageSetPalette, (const pcColours::Rgb* colours, int count), {
    Module.setPalette(HEAPU8.subarray(colours, colours + 3 * count));
});

EM_JS(void, pageShowEnd, (int status), { Module.showEnd(status); });

// Returns once the page has passed a key that the reader takes. Until then nothing runs: the
// module is unwound and the browser only waits for events.
EM_ASYNC_JS(void, pageWaitForInput, (), { await Module.nextInput(); });

// Never resolves: the run is over, and nothing of it is to run again.
EM_ASYNC_JS(void, pageRestForever, (), { await new Promise(() => {}); });

// clang-format on

static_assert(sizeof(pcColours::Rgb) == 3, "the page reads the palette as three bytes a colour");

// Where the page shows the cursor, from 1; row and column 0 while it is hidden.
struct Cursor {
    int row = 1;
    int column = 1;
    friend bool operator==(const Cursor&, const Cursor&) = default;
};

struct Page {
    // What the page shows: its grid starts as the console's model starts, blank in 7 on 0.
    console::Screen shown;
    Cursor cursor;
    int border = 0;
    std::vector<cellChanges::CellChange> changes;
    std::deque<KeyString> keys;
    bool lastPollFoundNothing = false;
};

Page page;

// A hidden cursor stands nowhere, so that moving it redraws nothing. The cursor may stand past
// column 80 after a write that filled it, and shows on column 80.
Cursor cursorOf(const console::Screen& screen) {
    if (!screen.cursorVisible) {
        return {0, 0};
    }
    return {screen.cursorRow, std::min(screen.cursorColumn, console::columnCount)};
}

// Sends the page what changed since the last frame, if anything did.
void showFrame() {
    const console::Screen& now = console::screen();
    page.changes.clear();
    cellChanges::collectChanges(page.shown, now, page.changes);
    const Cursor cursor = cursorOf(now);
    if (page.changes.empty() && cursor == page.cursor && now.border == page.border) {
        return;
    }
    pageShowFrame(page.changes.data(), static_cast<int>(page.changes.size()), cursor.row,
                  cursor.column, now.border);
    page.shown = now;
    page.cursor = cursor;
    page.border = now.border;
}

KeyString takeKey() {
    if (page.keys.empty()) {
        return {};
    }
    KeyString key = std::move(page.keys.front());
    page.keys.pop_front();
    return key;
}

KeyString pollKey() {
    showFrame();
    // The viewer polls without pause. Two empty polls in a row mean that nobody is typing:
    // sleep until a key comes, and the browser paints the frame meanwhile.
    if (page.keys.empty() && page.lastPollFoundNothing) {
        pageWaitForInput();
    }
    KeyString key = takeKey();
    page.lastPollFoundNothing = key.empty();
    return key;
}

std::string clockText() {
    return terminal::clockTextAt(std::chrono::system_clock::now());
}

// The next frame shows the cleared model as it shows any other change.
void screenCleared() {}

void endProgram(int status) {
    showFrame();
    pageShowEnd(status);
    pageRestForever();
}

// The page compares whole frames, so it needs no word of single writes or scrolls.
constexpr console::Backend backend{pollKey, clockText, screenCleared, endProgram, nullptr, nullptr};

} // namespace

// A key event of the page, with the one character that its key names (0 for none) and the
// modifiers of browserKeys::modifier. Non-zero when the reader takes the key, which the
// page then keeps from the browser.
extern "C" EMSCRIPTEN_KEEPALIVE int lecternKeyDown(const char* name, int character, int modifiers) {
    KeyString key = browserKeys::pcKeyOf(name, static_cast<char32_t>(character), modifiers);
    if (key.empty()) {
        return 0;
    }
    page.keys.push_back(std::move(key));
    return 1;
}

namespace browserBackend {

void install() {
    pageSetPalette(pcColours::palette.data(), static_cast<int>(pcColours::palette.size()));
    console::installBackend(backend);
}

} // namespace browserBackend

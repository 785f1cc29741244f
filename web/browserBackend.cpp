// The page's side of this backend is page.js, reached through the functions that it puts on
// the module object: setPalette, showFrame, tellAttention, showEnd and nextInput. The page
// passes each key event to lecternKeyDown, and wakes the wait when the reader takes it.
#include "web/browserBackend.h"

#include "console/clockText.h"
#include "console/console.h"
#include "console/pcColours.h"
#include "web/browserInput.h"
#include "web/cellChanges.h"
#include "web/readText.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <utility>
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

// One place that the user's attention went to: its kind (the number of a
// console::AttentionKind), cell, texts and the page's lines as console::Attention has them,
// with the page's rows as they then stood, one a line, where the page was painted. The texts
// point into the module's memory and are read before this returns.
EM_JS(void, pageTellAttention, (int kind, int row, int column, const char* text,
                                int textLength, const char* field, int fieldLength,
                                int fieldCursor, const char* pageRows, int pageRowsLength,
                                int firstLine, int lastLine, int lineCount, int linesMoved), {
    const read = (start, length) => new TextDecoder().decode(HEAPU8.subarray(start, start + length));
    Module.tellAttention({kind, row, column, text: read(text, textLength),
                          field: read(field, fieldLength), fieldCursor,
                          pageRows: read(pageRows, pageRowsLength), firstLine, lastLine,
                          lineCount, linesMoved});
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

// An attention told, its texts in UTF-8.
struct ToldAttention {
    console::Attention attention;
    std::string text;
    std::string field;
    // The page's rows as they stood when it was painted, where it was.
    std::string pageRows;
};

struct Page {
    // What the page shows: its grid starts as the console's model starts, blank in 7 on 0.
    console::Screen shown;
    Cursor cursor;
    int border = 0;
    std::vector<cellChanges::CellChange> changes;
    // Where the user's attention went since the last frame, oldest first.
    std::vector<ToldAttention> attentions;
    // The keys, pastes and mouse actions that the page has passed, oldest first.
    std::deque<console::Input> inputs;
    bool lastPollFoundNothing = false;
    console::LocalClock clock;
    // Where the page writes the characters of a part of a paste.
    std::array<char32_t, 4096> pastePart;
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

void tellAttentions() {
    for (const ToldAttention& told : page.attentions) {
        const console::Attention& attention = told.attention;
        pageTellAttention(static_cast<int>(attention.kind), attention.row, attention.column,
                          told.text.data(), static_cast<int>(told.text.size()), told.field.data(),
                          static_cast<int>(told.field.size()), attention.fieldCursor,
                          told.pageRows.data(), static_cast<int>(told.pageRows.size()),
                          attention.firstLine, attention.lastLine, attention.lineCount,
                          attention.linesMoved);
    }
    page.attentions.clear();
}

// Sends the page what changed since the last frame, if anything did, then where the user's
// attention went meanwhile, also where nothing changed to see.
void showFrame() {
    const console::Screen& now = console::screen();
    page.changes.clear();
    cellChanges::collectChanges(page.shown, now, page.changes);
    const Cursor cursor = cursorOf(now);
    if (!page.changes.empty() || cursor != page.cursor || now.border != page.border) {
        pageShowFrame(page.changes.data(), static_cast<int>(page.changes.size()), cursor.row,
                      cursor.column, now.border);
        page.shown = now;
        page.cursor = cursor;
        page.border = now.border;
    }
    tellAttentions();
}

console::Input takeInput() {
    if (page.inputs.empty()) {
        return KeyString{};
    }
    console::Input input = std::move(page.inputs.front());
    page.inputs.pop_front();
    return input;
}

console::Input pollInput() {
    showFrame();
    // The viewer polls without pause. Two empty polls in a row mean that nobody is typing:
    // sleep until an input comes, and the browser paints the frame meanwhile.
    if (page.inputs.empty() && page.lastPollFoundNothing) {
        pageWaitForInput();
    }
    console::Input input = takeInput();
    page.lastPollFoundNothing = console::isNothing(input);
    return input;
}

std::string clockText() {
    return page.clock.textAt(std::chrono::system_clock::now());
}

// The next frame shows the cleared model as it shows any other change.
void screenCleared() {}

void endProgram(int status) {
    showFrame();
    pageShowEnd(status);
    pageRestForever();
}

// Kept for the next frame. The page's rows are taken now, before anything is drawn over them.
void noteAttention(const console::Attention& attention) {
    ToldAttention told{
        attention, readText::utf8Of(attention.text), readText::utf8Of(attention.field), {}};
    if (attention.lineCount > 0) {
        told.pageRows =
            readText::topRowsOf(console::screen(), attention.lastLine - attention.firstLine + 1);
    }
    page.attentions.push_back(std::move(told));
}

// The page compares whole frames, so it needs no word of single writes or scrolls.
constexpr console::Backend backend{pollInput, clockText, screenCleared, endProgram,
                                   nullptr,   nullptr,   nullptr,       noteAttention};

} // namespace

// The page's events, passed on as it hears them. Each one that the reader takes wakes its wait.

// A key event, with the one character that its key names (0 for none) and the modifiers of
// browserInput::modifier. Non-zero when the reader takes the key, which the page then keeps
// from the browser.
extern "C" EMSCRIPTEN_KEEPALIVE int lecternKeyDown(const char* name, int character, int modifiers) {
    KeyString key = browserInput::pcKeyOf(name, static_cast<char32_t>(character), modifiers);
    if (key.empty()) {
        return 0;
    }
    page.inputs.emplace_back(std::move(key));
    return 1;
}

// A paste comes in parts of at most lecternPastePartSize() characters, each written here
// first, as a long paste from the terminal does; the viewer takes the parts as one text.
extern "C" EMSCRIPTEN_KEEPALIVE char32_t* lecternPastePart() {
    return page.pastePart.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE int lecternPastePartSize() {
    return static_cast<int>(page.pastePart.size());
}

// Non-zero when the part holds anything that the reader can take.
extern "C" EMSCRIPTEN_KEEPALIVE int lecternPaste(int count) {
    const std::size_t length =
        std::min(static_cast<std::size_t>(std::max(count, 0)), page.pastePart.size());
    std::string text = browserInput::pastedText({page.pastePart.data(), length});
    if (text.empty()) {
        return 0;
    }
    page.inputs.emplace_back(console::Paste{std::move(text)});
    return 1;
}

// A mouse action (a console::MouseAction's number) over the cell at row and column, from 1.
// Non-zero when it is one of the console's actions on a cell of the screen.
extern "C" EMSCRIPTEN_KEEPALIVE int lecternMouse(int action, int row, int column) {
    const std::optional<console::MouseEvent> mouse =
        browserInput::mouseEventOf(action, row, column);
    if (!mouse) {
        return 0;
    }
    page.inputs.emplace_back(*mouse);
    return 1;
}

namespace browserBackend {

void install() {
    pageSetPalette(pcColours::palette.data(), static_cast<int>(pcColours::palette.size()));
    console::installBackend(backend);
}

} // namespace browserBackend

// The frames of the keys that move the page, as the viewer draws them from the built-in
// document and the encoder sends them to real entries. No test of what the terminal shows
// can see a frame that takes more bytes than it need, so each key has a budget: the bytes
// that the encoder has needed for its frame so far. Fewer is welcome, and the budget is then
// lowered; more means that the planning of rows, moves or scrolls has lost a saving.
#include "terminal/output/frame.h"
#include "tests/viewer/viewerFixtures.h"
#include "viewer/hintBar.h"
#include "viewer/keyTable.h"

// After the document's headers: terminfo's own header defines lines as a macro.
#include "tests/terminal/output/entryCapabilities.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

using namespace std::string_literals;

namespace {

struct KeyFrame {
    console::Screen before;
    console::Screen after;
};

// The screens before and after the key, from the first page after Home and one Page Down, as
// a reader who has begun to read has them.
KeyFrame frameOfKey(const KeyString& key) {
    const DocumentTable document = decodedDocument();
    testBackend::install();
    ViewState state;
    drawHintBar(viewerKeySet, -1);
    dispatchKey(state, state.pendingKey, document);
    dispatchKey(state, "\0g"s, document);
    dispatchKey(state, "\0q"s, document);
    KeyFrame frame;
    frame.before = console::screen();
    dispatchKey(state, key, document);
    frame.after = console::screen();
    return frame;
}

struct Key {
    const char* name;
    KeyString key;
};

const std::array<Key, 6> keys{{{"Page Down", "\0q"s},
                               {"Down", "\0p"s},
                               {"Up", "\0h"s},
                               {"Page Up", "\0i"s},
                               {"End", "\0o"s},
                               {"Home", "\0g"s}}};

struct Budget {
    const char* term;
    // The bytes of each key's frame, in the order of the keys above.
    std::array<std::size_t, keys.size()> bytes;
};

// xterm's entry erases in the background colour and moves with hpa; screen's does neither.
const Budget budgets[] = {
    {"xterm-256color", {1184, 48, 39, 1299, 1274, 1299}},
    {"screen-256color", {1621, 100, 97, 1716, 1680, 1716}},
};

TEST(KeyFrameBytes, TheKeysThatMoveThePageTakeNoMoreBytesThanTheyHave) {
    for (const Budget& budget : budgets) {
        terminal::TerminalCapabilities capabilities = terminfoEntry::load(budget.term, true, {});
        // Without a terminal the entry gives its own height; the pseudo-terminal's is the
        // screen's, which lets the page scroll.
        capabilities.height = console::rowCount;
        for (std::size_t index = 0; index < keys.size(); ++index) {
            const KeyFrame frame = frameOfKey(keys[index].key);
            terminal::FrameEncoder encoder(capabilities);
            encoder.encodeRedraw();
            encoder.encodeFrame(frame.before);
            encoder.clearOutput();
            encoder.encodeFrame(frame.after);
            EXPECT_LE(encoder.output().size(), budget.bytes[index])
                << budget.term << ", " << keys[index].name;
        }
    }
}

} // namespace

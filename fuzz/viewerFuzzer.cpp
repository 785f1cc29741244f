#include "console/console.h"
#include "console/testBackend.h"
#include "document/documentTable.h"
#include "fuzz/invariant.h"
#include "viewer/pageGeometry.h"
#include "viewer/runViewer.h"
#include "viewer/textOps.h"
#include "viewer/viewState.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Drives the whole viewer with scripted key strings, pastes and mouse actions: once through
// its start and its steps, with the ViewState in reach, so that the state can be checked
// after every key; once through runViewer itself, which must draw the same; and once more
// with the frames of the keys that move the page drawn ahead, which must leave every screen
// as it was and each be what its key then shows.

using namespace std::string_view_literals;

namespace {

// Keys that mean something to the loop or to the search prompt, as pollKey delivers them,
// so that the fuzzer reaches them without having to guess two-byte strings.
constexpr std::array meaningfulKeys{
    "s"sv,    "S"sv,   "/"sv,    "\\"sv,     "n"sv,    "N"sv,   "\0="sv, "f"sv,  "F"sv,    "b"sv,
    "B"sv,    "\0Q"sv, "\0q"sv,  "\r"sv,     "3"sv,    "\0M"sv, "\0O"sv, "1"sv,  "\0u"sv,  "\0v"sv,
    "\0P"sv,  "+"sv,   "2"sv,    "\0I"sv,    "9"sv,    "\0K"sv, "\0G"sv, "7"sv,  "\0H"sv,  "-"sv,
    "8"sv,    "H"sv,   "h"sv,    "\0;"sv,    "\t"sv,   " "sv,   "\0S"sv, "\b"sv, "\0R"sv,  "\0w"sv,
    "x"sv,    "X"sv,   "\x1b"sv, "o"sv,      "r"sv,    "d"sv,   "e"sv,   "\""sv, "\x8e"sv, "\x84"sv,
    "\xff"sv, "\0"sv,  ""sv,     "\0\x84"sv, "\x7f"sv, "Z"sv,
};

// The six bits that pick a key pick the other inputs past the keys, with what they need in
// the bytes that follow: a click anywhere (row and column), a click on the hint bar's rows
// (row and column), a notch of the wheel either way (row and column), or a paste (its
// length, then its text).
enum Slot : std::size_t {
    clickSlot = meaningfulKeys.size(),
    barClickSlot,
    wheelUpSlot,
    wheelDownSlot,
    pasteSlot,
    slotCount,
};
static_assert(slotCount <= 64, "an input is picked by six bits");

struct Script {
    std::string clock;
    std::vector<std::vector<console::Input>> batches;
};

// Reads the bytes that an input of a slot needs, as many as are left.
class Details {
  public:
    Details(const std::uint8_t* data, std::size_t size, std::size_t& at)
        : bytes(data), end(size), position(at) {}

    int next(int range) { return position < end ? bytes[position++] % range : 0; }

    std::string text(std::size_t length) {
        length = std::min(length, end - position);
        std::string taken(reinterpret_cast<const char*>(bytes + position), length);
        position += length;
        return taken;
    }

  private:
    const std::uint8_t* bytes;
    std::size_t end;
    std::size_t& position;
};

console::Input mouseAt(console::MouseAction action, int firstRow, Details& details) {
    const int row = firstRow + details.next(console::rowCount - firstRow + 1);
    return console::MouseEvent{action, row, 1 + details.next(console::columnCount)};
}

console::Input inputOfSlot(std::size_t slot, Details& details) {
    switch (slot) {
    case clickSlot:
        return mouseAt(console::MouseAction::click, 1, details);
    case barClickSlot:
        return mouseAt(console::MouseAction::click, console::rowCount - 1, details);
    case wheelUpSlot:
        return mouseAt(console::MouseAction::wheelUp, 1, details);
    case wheelDownSlot:
        return mouseAt(console::MouseAction::wheelDown, 1, details);
    case pasteSlot:
        return console::Paste{details.text(static_cast<std::size_t>(details.next(64)))};
    default:
        return KeyString(meaningfulKeys[slot % meaningfulKeys.size()]);
    }
}

// Byte 0 sets the clock's seconds, which choose the order in which the page is painted.
// Each input then starts with a control byte c. Bit 0x40 starts a new batch (the inputs of
// one batch wait together). With bit 0x80 clear, the low six bits pick one of
// meaningfulKeys or another input (Slot); with it set, the input is the key of the next
// c & 0x3f bytes, whatever they are.
Script scriptFrom(const std::uint8_t* data, std::size_t size) {
    Script script;
    const int seconds = size > 0 ? data[0] % 60 : 0;
    script.clock = "12:00:" + std::string{static_cast<char>('0' + seconds / 10),
                                          static_cast<char>('0' + seconds % 10)};
    script.batches.emplace_back();
    for (std::size_t at = 1; at < size;) {
        const std::uint8_t control = data[at++];
        if ((control & 0x40) != 0) {
            script.batches.emplace_back();
        }
        if ((control & 0x80) == 0) {
            Details details(data, size, at);
            script.batches.back().push_back(inputOfSlot(control & 0x3f, details));
        } else {
            const std::size_t length = std::min<std::size_t>(control & 0x3f, size - at);
            script.batches.back().emplace_back(
                KeyString(reinterpret_cast<const char*>(data + at), length));
            at += length;
        }
    }
    return script;
}

void startBackend(const Script& script) {
    testBackend::install();
    testBackend::setClock(script.clock);
    for (const std::vector<console::Input>& batch : script.batches) {
        testBackend::queueInputs(batch);
    }
}

// What the screen model may hold whenever the viewer waits for a key. A visible cursor
// must stand on a cell; a hidden one may stand just past column 80, where a write that
// filled the row leaves it.
void checkFrame() {
    const console::Screen& screen = console::screen();
    require(screen.cursorRow >= 1 && screen.cursorRow <= console::rowCount, "cursor row");
    const int lastColumn = console::columnCount + (screen.cursorVisible ? 0 : 1);
    require(screen.cursorColumn >= 1 && screen.cursorColumn <= lastColumn, "cursor column");
    for (const console::Cell& cell : screen.cells) {
        require(cell.foreground <= 15 && cell.background <= 7, "cell colours");
    }
}

// The screen never scrolls: every write starts on a cell and ends by column 80.
void checkWrites(std::size_t first) {
    const std::vector<testBackend::Write>& writes = testBackend::writes();
    for (std::size_t index = first; index < writes.size(); ++index) {
        const testBackend::Write& write = writes[index];
        if (write.text.empty()) {
            continue;
        }
        require(write.row >= 1 && write.row <= console::rowCount, "write row");
        require(write.column >= 1 &&
                    write.column + static_cast<int>(write.text.size()) - 1 <= console::columnCount,
                "write columns");
    }
}

// The centre line of the first page, whose first row shows line 1.
constexpr std::int16_t firstCentre = 1 + linesAround;

// The rows that the writes since first touched from their first column.
std::bitset<console::rowCount + 1> rowsStartedSince(std::size_t first) {
    std::bitset<console::rowCount + 1> rows;
    const std::vector<testBackend::Write>& writes = testBackend::writes();
    for (std::size_t index = first; index < writes.size(); ++index) {
        if (writes[index].column == 1 && !writes[index].text.empty()) {
            rows.set(static_cast<std::size_t>(writes[index].row));
        }
    }
    return rows;
}

// The cells of rows 24 and 25.
std::vector<console::Cell> hintRows() {
    const auto& cells = console::screen().cells;
    return {cells.end() - 2 * console::columnCount, cells.end()};
}

bool wroteHintRowsSince(std::size_t first) {
    const std::vector<testBackend::Write>& writes = testBackend::writes();
    return std::any_of(writes.begin() + static_cast<std::ptrdiff_t>(first), writes.end(),
                       [](const testBackend::Write& write) { return write.row > pageRows; });
}

// Row r of a page shows line centreLine + r - 12 after a space, filled out with code 0, in
// the page colours. The credit box of the first pass covers rows 20 to 22.
void checkPage(const ViewState& state, const DocumentTable& document, bool creditBoxShown) {
    const console::Screen& screen = console::screen();
    for (int row = 1; row <= pageRows; ++row) {
        if (creditBoxShown && row >= 20 && row <= 22) {
            continue;
        }
        const std::string& text = document.line(state.centreLine + row - firstCentre);
        for (int column = 1; column <= console::columnCount; ++column) {
            const std::size_t index = static_cast<std::size_t>(column - 2);
            const char code = column == 1 ? ' ' : index < text.size() ? text[index] : '\0';
            const console::Cell expected{static_cast<std::uint8_t>(code),
                                         static_cast<std::uint8_t>(state.fgColour),
                                         static_cast<std::uint8_t>(state.bgColour)};
            require(screen.at(row, column) == expected, "page cell");
        }
    }
}

bool opensPrompt(std::string_view key) {
    return key == "s" || key == "/" || key == "\\";
}

bool searches(std::string_view key) {
    return opensPrompt(key) || key == "n" || key == "\0="sv;
}

// A match shows the line's own characters over the repainted page, in the bright form of
// the page's foreground, on the row where the found line stands.
void checkMatch(const ViewState& state, const DocumentTable& document) {
    const std::string pattern = lowerCase(state.searchWord);
    const std::string& line = document.line(state.centreLine);
    require(findPosition(lowerCase(line), pattern) == state.matchColumn, "match position");
    const auto lastCentre = static_cast<std::int16_t>(document.lineCount() - linesAround);
    const int centre = std::clamp(state.centreLine, firstCentre, lastCentre);
    const int row = firstCentre - (centre - state.centreLine);
    require(row >= 1 && row <= pageRows, "match row");
    const std::size_t start = static_cast<std::size_t>(state.matchColumn);
    require(testBackend::rowText(row).substr(start, pattern.size()) ==
                line.substr(start - 1, pattern.size()),
            "match text");
    require(testBackend::rowForegrounds(row).substr(start, pattern.size()) ==
                std::string(pattern.size(), "0123456789abcdef"[state.fgColour + 8]),
            "match colour");
}

// After every key the hint bar of start-up stands on rows 24 and 25 again: only a search
// replaces it, and the finder draws it back.
void checkDispatch(const ViewState& before, const KeyString& key, const ViewState& after,
                   const DocumentTable& document, std::size_t firstWrite,
                   const std::vector<console::Cell>& hintBar) {
    checkWrites(firstWrite);
    require(hintRows() == hintBar, "rows 24 and 25 differ from the hint bar");
    require(after.fgColour >= 0 && after.fgColour <= 7, "fgColour");
    require(after.bgColour >= 0 && after.bgColour <= 7, "bgColour");
    require(key == "f" || after.fgColour == before.fgColour, "fgColour changed by another key");
    require(key == "b" || after.bgColour == before.bgColour, "bgColour changed by another key");
    require(opensPrompt(key) || after.searchWord == before.searchWord,
            "searchWord changed without the prompt");
    if (searches(key)) {
        require(after.centreLine >= 1 && after.centreLine <= document.lineCount(),
                "centreLine after a search");
        if (after.matchColumn > 0) {
            checkMatch(after, document);
        } else {
            require(after.centreLine == before.centreLine, "centreLine moved by a failed search");
        }
        return;
    }
    require(!wroteHintRowsSince(firstWrite), "rows 24 and 25 written outside the hint bar");
    require(after.matchColumn == before.matchColumn, "matchColumn changed without a search");
    const auto rows = rowsStartedSince(firstWrite);
    bool repainted = true;
    for (int row = 1; row <= pageRows; ++row) {
        repainted = repainted && rows.test(static_cast<std::size_t>(row));
    }
    if (repainted) {
        require(after.centreLine >= firstCentre && after.centreLine <= document.lineCount() - 11,
                "centreLine after drawPage");
        checkPage(after, document, key == "H");
    } else {
        require(after.centreLine == before.centreLine, "centreLine moved without a repaint");
    }
}

// The prompt on the bottom row, its cursor visible in the field or just past it.
bool showsPrompt() {
    const console::Screen& screen = console::screen();
    return screen.cursorRow == console::rowCount && screen.cursorVisible &&
           screen.cursorColumn >= 33 && screen.cursorColumn <= console::columnCount &&
           testBackend::rowText(console::rowCount).substr(0, 30) ==
               "Enter word to be searched for:";
}

// What the polls of one pass find when its key opens the prompt: first the prompt, waiting
// for the word, then, once the finder has drawn the hint bar again, the wait for the next
// key; nothing else, and never the prompt again.
struct PromptPolls {
    bool expected = false;
    int whileOpen = 0;
    bool closed = false;
};

void checkPromptPoll(PromptPolls& polls, const std::vector<console::Cell>& hintBar) {
    if (!polls.expected) {
        return;
    }
    if (showsPrompt()) {
        require(!polls.closed, "the prompt came back after the search");
        ++polls.whileOpen;
        return;
    }
    require(hintRows() == hintBar, "a poll with the prompt neither open nor replaced");
    polls.closed = true;
}

// The key that the pass read for the next one: lower-cased, and the end of the run exactly
// when it is "x" or Escape. Only the arrow of a wheel notch is dispatched again without a
// wait, twice at most.
void checkNextKey(const ViewState& state, bool goesOn) {
    const KeyString& key = state.pendingKey;
    require(lowerCase(key) == key, "the next key is not lower-cased");
    require(goesOn == (key != "x" && key != "\x1b"), "the run did not end on x or Escape alone");
    require(state.pendingRepeats >= 0 && state.pendingRepeats <= 2, "pendingRepeats");
    require(state.pendingRepeats == 0 || key == "\0p"sv || key == "\0h"sv,
            "a key other than an arrow repeated");
}

// What a run wrote, the screen as it stood when the run last took an input from the backend,
// and the inputs it left. An input that pollKey took and held for the next wait is not taken
// from the backend again, so the last one taken may come before the prompt's last drawing:
// both runs are compared at that same point, and what they drew after it by their writes.
struct Outcome {
    std::vector<testBackend::Write> writes;
    console::Screen screenAtLastInput;
    std::size_t keysLeft;
    // The cells at each input, the empty answers left out.
    std::vector<std::vector<console::Cell>> cellsAtInputs;
};

void noteInput(const console::Input& input, Outcome& outcome) {
    if (!console::isNothing(input)) {
        outcome.screenAtLastInput = console::screen();
        const auto& cells = console::screen().cells;
        outcome.cellsAtInputs.emplace_back(cells.begin(), cells.end());
    }
}

// The viewer's start and its steps, with every ViewState invariant checked after each key.
Outcome runCheckedSteps(const Script& script) {
    startBackend(script);
    std::vector<console::Cell> hintBar;
    PromptPolls promptPolls;
    Outcome outcome;
    testBackend::observePolls([&promptPolls, &hintBar, &outcome](const console::Input& input) {
        checkFrame();
        checkPromptPoll(promptPolls, hintBar);
        noteInput(input, outcome);
    });

    ViewState state;
    const DocumentTable document = startViewer();
    checkWrites(0);
    hintBar = hintRows();
    for (bool goesOn = true; goesOn;) {
        const KeyString key = state.pendingKey;
        const ViewState before = state;
        const std::size_t firstWrite = testBackend::writes().size();
        promptPolls = PromptPolls{opensPrompt(key)};
        goesOn = stepViewer(state, document);
        require(!promptPolls.expected || promptPolls.whileOpen > 0, "the prompt waited for no key");
        checkDispatch(before, key, state, document, firstWrite, hintBar);
        checkNextKey(state, goesOn);
    }
    outcome.writes = testBackend::writes();
    outcome.keysLeft = testBackend::keysLeft();
    return outcome;
}

// runViewer itself, which must read as many inputs, write the same and show the same screen
// along the way, then clear it.
Outcome runWholeViewer(const Script& script) {
    startBackend(script);
    Outcome outcome;
    testBackend::observePolls([&outcome](const console::Input& input) {
        checkFrame();
        noteInput(input, outcome);
    });
    runViewer();
    require(testBackend::exitStatus() == 0, "runViewer's exit status");
    const auto& cells = console::screen().cells;
    require(std::all_of(cells.begin(), cells.end(),
                        [](const console::Cell& cell) { return cell == console::Cell{}; }),
            "runViewer did not clear the screen at the end");
    checkWrites(0);
    outcome.writes = testBackend::writes();
    outcome.keysLeft = testBackend::keysLeft();
    return outcome;
}

// runViewer with the frames drawn ahead: at each input the screen must be the one without
// them, and the frame drawn ahead for a key that comes must be what the screen then shows,
// at the next input.
void runDrawingAhead(const Script& script, const Outcome& plain) {
    startBackend(script);
    testBackend::acceptDrawingAhead();
    Outcome outcome;
    // The key of each input, empty where it is not one, and how many frames had been drawn
    // ahead by then.
    std::vector<KeyString> keys;
    std::vector<std::size_t> drawnBy;
    testBackend::observePolls([&](const console::Input& input) {
        if (!console::isNothing(input)) {
            const KeyString* key = std::get_if<KeyString>(&input);
            keys.push_back(key != nullptr ? *key : KeyString{});
            drawnBy.push_back(testBackend::framesAhead().size());
        }
        noteInput(input, outcome);
    });
    runViewer();
    require(outcome.cellsAtInputs == plain.cellsAtInputs,
            "drawing ahead changed the screen that an input finds");
    const std::vector<testBackend::FrameAhead>& frames = testBackend::framesAhead();
    for (std::size_t input = 0; input + 1 < keys.size(); ++input) {
        const std::size_t first = input == 0 ? 0 : drawnBy[input - 1];
        for (std::size_t frame = first; frame < drawnBy[input]; ++frame) {
            const auto& cells = frames[frame].screen.cells;
            require(frames[frame].key != keys[input] ||
                        std::equal(cells.begin(), cells.end(),
                                   outcome.cellsAtInputs[input + 1].begin()),
                    "a frame drawn ahead is not what its key showed");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Script script = scriptFrom(data, size);
    const Outcome checked = runCheckedSteps(script);
    const Outcome whole = runWholeViewer(script);
    require(whole.keysLeft == checked.keysLeft, "runViewer read a different number of keys");
    require(whole.writes == checked.writes, "runViewer wrote differently from its steps");
    require(whole.screenAtLastInput.cells == checked.screenAtLastInput.cells,
            "runViewer drew a different screen");
    runDrawingAhead(script, whole);
    return 0;
}

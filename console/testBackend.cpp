/*
 * Stands in for a real console by keeping a script of inputs and a record of calls in file-level
 * state. Tests fill the script and read the records through the public functions, while the
 * program reaches the same state through the function table handed to installBackend. Since that
 * state outlives a single test, install() has to come before any scripting or observing: it wipes
 * whatever was set up earlier.
 */
#include "console/testBackend.h"

#include "console/console.h"

#include <deque>
#include <iterator>

namespace testBackend {
namespace {

std::deque<std::deque<console::Input>> script;
std::string clock = "12:00:00";
std::vector<Write> log;
std::optional<int> status;
std::function<void(const console::Input&)> pollObserver;
std::size_t scrollCount = 0;
bool drawsAhead = false;
std::vector<FrameAhead> drawnAhead;
std::vector<console::Attention> attentionLog;

// A batch used up stays in front as an empty deque, and the next poll trades it for one empty key.
// Batches {a, b} and {c} thus give a, b, nothing, c, nothing, then Escape without end. A batch
// queued empty gives just one empty answer.
console::Input nextScriptedInput() {
    if (script.empty()) {
        return KeyString("\x1b");
    }
    if (script.front().empty()) {
        script.pop_front();
        return KeyString{};
    }
    console::Input input = std::move(script.front().front());
    script.front().pop_front();
    return input;
}

console::Input pollInput() {
    console::Input input = nextScriptedInput();
    if (pollObserver) {
        pollObserver(input);
    }
    return input;
}

std::string clockText() {
    return clock;
}

void screenCleared() {}

// Returns to its caller, so code after the call still runs; a second call overwrites the status.
void endProgram(int exitStatus) {
    status = exitStatus;
}

void noteWrite(int row, int column, std::string_view text) {
    log.push_back(Write{row, column, std::string(text)});
}

void noteScroll() {
    ++scrollCount;
}

// frameOf is called only once drawing ahead is accepted. Keys are copied, as the views may not
// outlive the call.
void drawAhead(std::span<const std::string_view> keys, const console::FrameOfKey& frameOf) {
    if (drawsAhead) {
        for (const std::string_view key : keys) {
            drawnAhead.push_back(FrameAhead{KeyString(key), frameOf(KeyString(key))});
        }
    }
}

void noteAttention(const console::Attention& attention) {
    attentionLog.push_back(attention);
}

// The entries are matched by position, so their order must follow the members of console::Backend.
constexpr console::Backend backend{pollInput,  clockText,  screenCleared, endProgram,
                                   noteWrite,  noteScroll, drawAhead,     noteAttention};

std::string rowOf(int row, auto field) {
    std::string text;
    for (int column = 1; column <= console::columnCount; ++column) {
        text += field(console::screen().at(row, column));
    }
    return text;
}

char hexDigit(int value) {
    return "0123456789abcdef"[value & 15];
}

} // namespace

void install() {
    console::screen() = console::Screen{};
    script.clear();
    clock = "12:00:00";
    log.clear();
    status.reset();
    pollObserver = nullptr;
    scrollCount = 0;
    drawsAhead = false;
    drawnAhead.clear();
    attentionLog.clear();
    console::installBackend(backend);
}

void queueInputs(std::vector<console::Input> batch) {
    script.emplace_back(std::make_move_iterator(batch.begin()),
                        std::make_move_iterator(batch.end()));
}

void queueKeys(const std::vector<KeyString>& batch) {
    script.emplace_back(batch.begin(), batch.end());
}

void setClock(std::string text) {
    clock = std::move(text);
}

void observePolls(std::function<void(const console::Input& input)> observer) {
    pollObserver = std::move(observer);
}

void acceptDrawingAhead() {
    drawsAhead = true;
}

const std::vector<FrameAhead>& framesAhead() {
    return drawnAhead;
}

const std::vector<Write>& writes() {
    return log;
}

void clearWrites() {
    log.clear();
}

const std::vector<console::Attention>& attentions() {
    return attentionLog;
}

std::size_t scrolls() {
    return scrollCount;
}

std::optional<int> exitStatus() {
    return status;
}

// Counts inputs only, not the empty answers still due between batches.
std::size_t keysLeft() {
    std::size_t count = 0;
    for (const auto& batch : script) {
        count += batch.size();
    }
    return count;
}

std::string rowText(int row) {
    return rowOf(row, [](const console::Cell& cell) { return static_cast<char>(cell.code); });
}

std::string rowForegrounds(int row) {
    return rowOf(row, [](const console::Cell& cell) { return hexDigit(cell.foreground); });
}

std::string rowBackgrounds(int row) {
    return rowOf(row, [](const console::Cell& cell) { return hexDigit(cell.background); });
}

} // namespace testBackend

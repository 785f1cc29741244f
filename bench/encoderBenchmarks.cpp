#include "bench/encoderBenchmarks.h"

#include "console/console.h"
#include "console/testBackend.h"
#include "document/documentTable.h"
#include "pty/terminfoEntry.h"
#include "terminal/output/capabilities.h"
#include "terminal/output/frame.h"
#include "viewer/hintBar.h"
#include "viewer/keyTable.h"
#include "viewer/viewState.h"

#include <chrono>
#include <string_view>

namespace bench {
namespace {

using namespace std::string_view_literals;

// The screens before and after a frame, and the terminal that it is encoded for.
struct Frames {
    console::Screen before;
    console::Screen after;
};

// The screens that the viewer leaves before and after a key: the first page after Home (the
// credit box gone) and a Page Down, then the key.
Frames framesOfKey(std::string_view key) {
    DocumentTable document = storedDocument();
    decodeQuoteMarks(document);
    testBackend::install();
    ViewState state;
    drawHintBar(viewerKeySet, -1);
    dispatchKey(state, state.pendingKey, document);
    dispatchKey(state, KeyString{"\0g"sv}, document);
    dispatchKey(state, KeyString{"\0q"sv}, document);
    Frames frames;
    frames.before = console::screen();
    dispatchKey(state, KeyString(key), document);
    frames.after = console::screen();
    testBackend::clearWrites();
    return frames;
}

// Every cell changes its code and its colours, and each cell's colours differ from its
// neighbour's, so that every cell takes a pen change of its own.
Frames everyCellChanged() {
    Frames frames;
    frames.before.cursorVisible = false;
    for (console::Cell& cell : frames.before.cells) {
        cell = console::Cell{'a', 7, 1};
    }
    frames.after = frames.before;
    for (std::size_t index = 0; index < frames.after.cells.size(); ++index) {
        frames.after.cells[index] = console::Cell{static_cast<std::uint8_t>(128 + index % 97),
                                                  static_cast<std::uint8_t>(8 + index % 8),
                                                  static_cast<std::uint8_t>(index * 3 % 8)};
    }
    return frames;
}

// Times encodeFrame for the frame from a terminal known to show the screen before it, as the
// entry wants it in the pseudo-terminal's 25 rows.
void encode(benchmark::State& run, const Frames& frames, const char* term,
            terminal::ColourSettings colours) {
    if (!pty::loadTerminfoEntry(term)) {
        run.SkipWithError("no terminfo entry");
        return;
    }
    terminal::TerminalCapabilities capabilities = terminal::readCapabilities(true, colours);
    // Without a terminal setupterm gives the entry's height; the benchmark's is the screen's.
    capabilities.height = console::rowCount;
    // The terminal shows the screen before, and has shown the one after already, as after some
    // presses of the key: the moves that the frame sends have been expanded before.
    terminal::FrameEncoder shown(capabilities);
    shown.encodeRedraw();
    shown.encodeFrame(frames.before);
    shown.encodeFrame(frames.after);
    shown.encodeFrame(frames.before);
    shown.clearOutput();
    std::size_t bytes = 0;
    // Assigned afresh in each iteration, not constructed: its buffers keep what they have
    // grown to, as the program's encoder does from frame to frame.
    terminal::FrameEncoder encoder = shown;
    for (auto _ : run) {
        encoder = shown;
        const auto start = std::chrono::steady_clock::now();
        encoder.encodeFrame(frames.after);
        const auto end = std::chrono::steady_clock::now();
        run.SetIterationTime(std::chrono::duration<double>(end - start).count());
        bytes = encoder.output().size();
        benchmark::DoNotOptimize(encoder.output().data());
    }
    run.counters["bytes"] = static_cast<double>(bytes);
    pty::releaseTerminfoEntry();
}

} // namespace

void encodePageDownFrame(benchmark::State& run) {
    encode(run, framesOfKey("\0q"sv), "xterm-256color", {});
}

void encodeDownFrame(benchmark::State& run) {
    encode(run, framesOfKey("\0p"sv), "xterm-256color", {});
}

void encodeEveryCellSixteenColours(benchmark::State& run) {
    encode(run, everyCellChanged(), "xterm-256color", {});
}

void encodeEveryCellEightColours(benchmark::State& run) {
    encode(run, everyCellChanged(), "xterm", {});
}

void encodeEveryCellDirectColour(benchmark::State& run) {
    encode(run, everyCellChanged(), "xterm-256color", {"truecolor", ""});
}

void encodeEveryCellNoColour(benchmark::State& run) {
    encode(run, everyCellChanged(), "xterm-256color", {"", "1"});
}

} // namespace bench

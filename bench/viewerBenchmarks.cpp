#include "bench/viewerBenchmarks.h"

#include "bench/encoderBenchmarks.h"

#include "console/console.h"
#include "console/testBackend.h"
#include "document/documentTable.h"
#include "viewer/hintBar.h"
#include "viewer/keyTable.h"
#include "viewer/pageView.h"
#include "viewer/viewState.h"

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace bench {
namespace {

using namespace std::string_view_literals;

constexpr int searchRepeats = 200;
// A word that the document does not hold, so that every search reads all of it.
constexpr std::string_view absentWord = "xyzzyq";

DocumentTable decodedDocument() {
    DocumentTable document = storedDocument();
    decodeQuoteMarks(document);
    return document;
}

// The test backend logs every write; the log is emptied in each iteration so that it does
// not grow through the run.
void drawOnePage(benchmark::State& run) {
    testBackend::install();
    const DocumentTable document = decodedDocument();
    for (auto _ : run) {
        std::int16_t centreLine = 35;
        drawPage(centreLine, 7, 1, document, document.lineCount());
        benchmark::DoNotOptimize(console::screen().cells.data());
        testBackend::clearWrites();
    }
}

// The first screen without the document's decoding: hint bar, first page and credit box,
// all 25 rows.
void drawFullFrame(benchmark::State& run) {
    testBackend::install();
    const DocumentTable document = decodedDocument();
    for (auto _ : run) {
        ViewState state;
        drawHintBar(viewerKeySet, -1);
        dispatchKey(state, state.pendingKey, document);
        benchmark::DoNotOptimize(console::screen().cells.data());
        testBackend::clearWrites();
    }
}

// The "n" key pressed again and again with the initial word: each search starts after
// the last match and wraps around the end of the document.
void repeatSearch(benchmark::State& run) {
    testBackend::install();
    const DocumentTable document = decodedDocument();
    ViewState state;
    for (auto _ : run) {
        for (int press = 0; press < searchRepeats; ++press) {
            dispatchKey(state, "n", document);
            testBackend::clearWrites();
        }
    }
}

void searchAbsentWord(benchmark::State& run) {
    testBackend::install();
    const DocumentTable document = decodedDocument();
    ViewState state;
    state.searchWord = absentWord;
    for (auto _ : run) {
        dispatchKey(state, "n", document);
        testBackend::clearWrites();
    }
}

struct ViewerBenchmark {
    std::string_view figure;
    void (*function)(benchmark::State&);
    // Timed by the benchmark itself, around the work alone.
    bool manualTime = false;
};

constexpr std::array viewerBenchmarks{
    ViewerBenchmark{"drawPage (us)", drawOnePage},
    ViewerBenchmark{"full frame: hint bar, page, credit box (us)", drawFullFrame},
    ViewerBenchmark{"search: n x200 (us)", repeatSearch},
    ViewerBenchmark{"search: absent word, whole document (us)", searchAbsentWord},
    ViewerBenchmark{"encodeFrame, Page Down, xterm-256color (us)", encodePageDownFrame, true},
    ViewerBenchmark{"encodeFrame, Down, xterm-256color (us)", encodeDownFrame, true},
    ViewerBenchmark{"encodeFrame, every cell, 16 colours (us)", encodeEveryCellSixteenColours,
                    true},
    ViewerBenchmark{"encodeFrame, every cell, 8 colours (us)", encodeEveryCellEightColours, true},
    ViewerBenchmark{"encodeFrame, every cell, direct colour (us)", encodeEveryCellDirectColour,
                    true},
    ViewerBenchmark{"encodeFrame, every cell, no colour (us)", encodeEveryCellNoColour, true},
};

// Keeps the mean real time of each benchmark instead of printing it.
class Collector : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred) {
                microseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> microseconds;
};

} // namespace

std::vector<TableRow> runViewerBenchmarks() {
    for (const ViewerBenchmark& entry : viewerBenchmarks) {
        benchmark::internal::Benchmark* registered =
            benchmark::RegisterBenchmark(std::string(entry.figure).c_str(), entry.function)
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(0.3);
        if (entry.manualTime) {
            registered->UseManualTime();
        }
    }
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::ClearRegisteredBenchmarks();

    std::vector<TableRow> rows;
    for (const ViewerBenchmark& entry : viewerBenchmarks) {
        TableRow row{std::string(entry.figure), std::nullopt, std::nullopt, 2, std::nullopt};
        if (const auto found = collector.microseconds.find(std::string(entry.figure));
            found != collector.microseconds.end()) {
            row.lectern = found->second;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace bench

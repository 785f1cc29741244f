#include "bench/documentExport.h"
#include "bench/resultTable.h"
#include "bench/statistics.h"
#include "bench/terminalRuns.h"
#include "bench/viewerBenchmarks.h"

#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// lecternBench LECTERN [--quick]: runs lectern and less side by side in pseudo-terminals
// on the same document, and the floor, a program that only answers each key with as many
// bytes as lectern sent for it, and prints one table of figures with their ratios. --quick
// takes fewer samples, to try the benchmark out.
namespace {

using bench::TableRow;

// Each name is looked up with at() in the figures of all three programs, so a name that was not
// measured throws std::out_of_range. The heading prints the size of this list as the keys of a
// round, so it has to agree with keyRound.
const std::vector<std::string> keyNames{"PgDn", "Down", "Up", "PgUp", "End", "Home"};

// The bytes that lectern and less send for each key on a terminal of 120 columns by 40 rows.
struct WideBytes {
    std::map<std::string, std::size_t> lectern;
    std::map<std::string, std::size_t> less;
};

WideBytes learnWideBytes(bench::Program lectern, bench::Program less) {
    for (bench::Program* program : {&lectern, &less}) {
        program->rows = 40;
        program->columns = 120;
    }
    return {bench::learnKeyBytes(lectern), bench::learnKeyBytes(less)};
}

// The figures of lectern and less; the floor's where it stands for the least that a program
// can do for a key.
std::vector<TableRow> terminalRows(const bench::ProgramFigures& lectern,
                                   const bench::ProgramFigures& less,
                                   const bench::ProgramFigures& floor, double idleSeconds,
                                   const WideBytes& wide) {
    const std::string idle = "idle " + std::to_string(static_cast<int>(idleSeconds)) + " s: ";
    std::vector<TableRow> rows;
    rows.push_back({"start-up to first complete screen, median (ms)",
                    bench::median(lectern.startMilliseconds), bench::median(less.startMilliseconds),
                    2, std::nullopt});
    for (const std::string& key : keyNames) {
        const auto& ours = lectern.keys.at(key).latencyMicroseconds;
        const auto& theirs = less.keys.at(key).latencyMicroseconds;
        const auto& floors = floor.keys.at(key).latencyMicroseconds;
        rows.push_back({key + " latency, median (us)", bench::median(ours), bench::median(theirs),
                        0, bench::median(floors)});
        rows.push_back({key + " latency, p95 (us)", bench::percentile(ours, 0.95),
                        bench::percentile(theirs, 0.95), 0, bench::percentile(floors, 0.95)});
    }
    rows.push_back({"CPU per key, mean over all keys (us)", lectern.cpuMicrosecondsPerKey,
                    less.cpuMicrosecondsPerKey, 0, floor.cpuMicrosecondsPerKey});
    for (const std::string& key : keyNames) {
        rows.push_back({key + " bytes per key, median", bench::median(lectern.keys.at(key).bytes),
                        bench::median(less.keys.at(key).bytes), 0,
                        bench::median(floor.keys.at(key).bytes)});
    }
    for (const std::string& key : keyNames) {
        rows.push_back({key + " bytes per key, 120x40", static_cast<double>(wide.lectern.at(key)),
                        static_cast<double>(wide.less.at(key)), 0, std::nullopt});
    }
    rows.push_back({"PgDn on the last page (unchanged) bytes, median",
                    bench::median(lectern.keys.at("unchanged").bytes),
                    bench::median(less.keys.at("unchanged").bytes), 0, std::nullopt});
    rows.push_back(
        {idle + "CPU (%)", lectern.idleCpuPercent, less.idleCpuPercent, 1, std::nullopt});
    rows.push_back(
        {idle + "context switches", lectern.idleSwitches, less.idleSwitches, 0, std::nullopt});
    rows.push_back({idle + "bytes written", lectern.idleBytes, less.idleBytes, 0, std::nullopt});
    rows.push_back({"peak resident memory, median of the starts (KiB)",
                    bench::median(lectern.peakResidentKiB), bench::median(less.peakResidentKiB), 0,
                    std::nullopt});
    rows.push_back({"peak resident memory, fewest of the starts (KiB)",
                    bench::percentile(lectern.peakResidentKiB, 0),
                    bench::percentile(less.peakResidentKiB, 0), 0, std::nullopt});
    rows.push_back({"peak resident memory, most of the starts (KiB)",
                    bench::percentile(lectern.peakResidentKiB, 1),
                    bench::percentile(less.peakResidentKiB, 1), 0, std::nullopt});
    rows.push_back({"peak resident memory after the timed rounds (KiB)",
                    lectern.peakResidentAfterRoundsKiB, less.peakResidentAfterRoundsKiB, 0,
                    std::nullopt});
    return rows;
}

// The processors this process may run on, in order.
std::vector<int> allowedProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> processors;
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
            if (CPU_ISSET(processor, &set)) {
                processors.push_back(processor);
            }
        }
    }
    return processors;
}

void runOn(int processor) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    ::sched_setaffinity(0, sizeof set, &set);
}

std::string today() {
    char text[32];
    const std::time_t now = std::time(nullptr);
    // The result of localtime lies in storage that a later call may overwrite, so it is formatted
    // at once. A date such as 2000-01-31 takes 10 characters and the terminator.
    std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s LECTERN [--quick]\n", argv[0]);
        return 2;
    }
    const std::string lectern = std::filesystem::absolute(argv[1]).string();
    // The programs all run on one processor and the harness, with its reader threads, on
    // another. Left to the scheduler, a program woken by a key may land on any processor,
    // and two runs of the same program in turn differ by up to a third: more than what is
    // measured.
    const std::vector<int> processors = allowedProcessors();
    int programProcessor = -1;
    if (processors.size() >= 2) {
        programProcessor = processors.back();
        runOn(processors[processors.size() - 2]);
    }
    bench::RunSettings settings;
    if (argc > 2 && std::string(argv[2]) == "--quick") {
        settings = bench::RunSettings{5, 20, 5, 2};
    }

    std::string folder = (std::filesystem::temp_directory_path() / "lecternBench.XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string document = folder + "/doc.txt";
    int status = 0;
    try {
        bench::exportDocument(lectern, document);
        const bench::Program measured{"lectern", {lectern}, "x", programProcessor};
        std::fprintf(stderr, "learning the bytes that lectern sends for each key...\n");
        bench::Program floor =
            bench::floorProgram(LECTERN_BENCH_FLOOR, bench::learnKeyBytes(measured));
        floor.processor = programProcessor;
        const std::vector<bench::Program> programs{
            measured,
            {"less", {"less", document}, "q", programProcessor},
            floor,
        };
        std::fprintf(stderr, "measuring lectern, less and the floor in turn...\n");
        const std::vector<bench::ProgramFigures> figures =
            bench::measurePrograms(programs, settings);
        std::fprintf(stderr, "learning the bytes of each key at 120x40...\n");
        const WideBytes wide = learnWideBytes(programs[0], programs[1]);
        std::vector<TableRow> rows =
            terminalRows(figures[0], figures[1], figures[2], settings.idleSeconds, wide);
        std::fprintf(stderr, "  viewer, through the test backend\n");
        const std::vector<TableRow> viewerRows = bench::runViewerBenchmarks();
        rows.insert(rows.end(), viewerRows.begin(), viewerRows.end());

        std::printf("%s, %d cores, %d rounds of %zu keys, %d starts\n\n", today().c_str(),
                    static_cast<int>(processors.size()), settings.rounds, keyNames.size(),
                    settings.starts);
        bench::printTable(rows);
    } catch (const std::exception& problem) {
        std::fprintf(stderr, "lecternBench: %s\n", problem.what());
        status = 1;
    }
    std::filesystem::remove_all(folder);
    return status;
}

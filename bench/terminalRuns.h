#pragma once

#include <map>
#include <string>
#include <vector>

// The measurements taken of the real programs in pseudo-terminals, one program after the
// other in turn (A B A B), so that a change in the machine's load falls on both alike.
namespace bench {

struct Program {
    std::string name;
    std::vector<std::string> command;
    // What makes the program leave.
    std::string quitKey;
    // The processor that it runs on; -1 leaves it to the scheduler.
    int processor = -1;
    // The size of its terminal.
    int rows = 25;
    int columns = 80;
};

struct KeySamples {
    std::vector<double> latencyMicroseconds;
    std::vector<double> bytes;
};

struct ProgramFigures {
    std::vector<double> startMilliseconds;
    // By key name; "unchanged" is Page Down on the last page.
    std::map<std::string, KeySamples> keys;
    // User and system time over the timed rounds, divided by the presses.
    double cpuMicrosecondsPerKey = 0;
    double idleCpuPercent = 0;
    double idleBytes = 0;
    double idleSwitches = 0;
    // VmHWM after one round of keys from each start, and after all the timed rounds.
    std::vector<double> peakResidentKiB;
    double peakResidentAfterRoundsKiB = 0;
};

struct RunSettings {
    int starts = 30;
    int rounds = 200;
    int unchangedPresses = 50;
    double idleSeconds = 10;
};

// The bytes that the program sends for each key of the round, as the second of two rounds
// from its first screen has them, by key name.
std::map<std::string, std::size_t> learnKeyBytes(const Program& program);

// The floor: the floor program at the path, answering each key of the round, as the emulated
// terminal sends it to a program that leaves the cursor keys as they are, with the bytes given
// for it.
Program floorProgram(const std::string& path, const std::map<std::string, std::size_t>& bytes);

// Runs every measurement for each program; figures[i] belongs to programs[i]. Throws when a
// program does not reach the screen that it showed for the same key before.
std::vector<ProgramFigures> measurePrograms(const std::vector<Program>& programs,
                                            const RunSettings& settings);

} // namespace bench

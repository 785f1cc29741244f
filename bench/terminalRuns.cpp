#include "bench/terminalRuns.h"

#include "bench/keyRound.h"
#include "bench/screenUpdate.h"
#include "pty/emulatedScreen.h"
#include "pty/procInfo.h"
#include "pty/ptySession.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <thread>

namespace bench {
namespace {

using namespace std::chrono_literals;
using pty::ScreenSnapshot;
using pty::Session;

// How long the output must pause before an update counts as finished. A program writes a
// frame in a burst; this only catches the bytes that follow the expected screen, such as
// a cursor move, and is not part of any time measured.
constexpr Clock::duration quiet = 5ms;
// While learning what a key shows, the output must pause far longer, so that a slow
// moment of the machine is not taken for the end of the update.
constexpr Clock::duration learningQuiet = 300ms;
constexpr Clock::duration deadline = 5s;
// After a start, the keys that the resident set is measured after follow one another once
// the output has paused this long: nothing is timed there, and a key pressed while the last
// one is still being drawn is read all the same.
constexpr Clock::duration roundQuiet = 20ms;

// Tells on stderr which measurement runs, since a whole run takes a while.
void progress(const char* measurement) {
    std::fprintf(stderr, "  %s\n", measurement);
}

// The emulated xterm's environment, and none of the caller's: less writes no history file.
pty::Launch programLaunch(const Program& program) {
    pty::Launch launch;
    launch.arguments.assign(program.command.begin() + 1, program.command.end());
    launch.environment["LESSHISTFILE"] = "-";
    launch.timestampReads = true;
    launch.processor = program.processor;
    launch.rows = program.rows;
    launch.columns = program.columns;
    return launch;
}

std::unique_ptr<Session> start(const Program& program) {
    return std::make_unique<Session>(programLaunch(program), program.command.front());
}

double microseconds(Clock::duration span) {
    return std::chrono::duration<double, std::micro>(span).count();
}

// What a key must lead to, learnt from an earlier press of the same key in the same state.
struct Expected {
    ScreenSnapshot screen;
    std::size_t bytes = 0;
};

std::string describeCursor(const ScreenSnapshot& screen) {
    if (!screen.cursorVisible) {
        return "hidden";
    }
    return "at row " + std::to_string(screen.cursorRow) + ", column " +
           std::to_string(screen.cursorColumn);
}

[[noreturn]] void failUpdate(const Program& program, const std::string& what,
                             const Session& session, const Expected& expected) {
    const ScreenSnapshot shown = session.snapshot();
    std::string message = program.name + ": " + what + " did not show the expected screen.\n";
    for (int row = 1; row <= shown.rows; ++row) {
        message += "expected |" + pty::textOf(expected.screen.row(row)) + "|\n";
        message += "shown    |" + pty::textOf(shown.row(row)) + "|\n";
    }
    const auto columns = static_cast<std::size_t>(shown.columns);
    for (std::size_t cell = 0; cell < shown.cells.size(); ++cell) {
        if (!(shown.cells[cell] == expected.screen.cells[cell])) {
            message += "first difference in row " + std::to_string(cell / columns + 1) +
                       ", column " + std::to_string(cell % columns + 1) + "\n";
            break;
        }
    }
    message += "cursor expected " + describeCursor(expected.screen) + ", shown " +
               describeCursor(shown) + "\n";
    throw std::runtime_error(message);
}

Update awaitExpected(const Program& program, const std::string& what, Session& session,
                     Clock::time_point since, const Expected& expected) {
    const Update update =
        awaitScreen(session, since, expected.screen, expected.bytes > 0 ? 1 : 0, quiet, deadline);
    if (!update.complete) {
        failUpdate(program, what, session, expected);
    }
    return update;
}

Expected learn(Session& session, Clock::time_point since) {
    const Update update = awaitQuiet(session, since, learningQuiet, deadline);
    return Expected{session.snapshot(), update.bytes};
}

void quit(const Program& program, Session& session) {
    session.send(program.quitKey);
    if (session.waitForExit(std::chrono::duration_cast<std::chrono::milliseconds>(deadline)) ==
        pty::noExit) {
        throw std::runtime_error(program.name + " did not leave on " + program.quitKey);
    }
}

// Start-up: the first complete screen is learnt from one start; each timed start then runs
// from just before the program is started to the last byte of that screen. Each start then
// takes one round of the keys, after which its peak resident set is read: where a shared
// library is loaded moves from start to start, and with it how many of its pages the kernel
// maps around those that the program touches, so a median of the starts is kept.
void measureStarts(const std::vector<Program>& programs, const RunSettings& settings,
                   std::vector<ProgramFigures>& figures, std::vector<Expected>& firstScreens) {
    for (const Program& program : programs) {
        const std::unique_ptr<Session> session = start(program);
        firstScreens.push_back(learn(*session, session->startedAt()));
        if (firstScreens.back().bytes == 0) {
            throw std::runtime_error(program.name + " showed nothing");
        }
        quit(program, *session);
    }
    for (int round = 0; round < settings.starts; ++round) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const std::unique_ptr<Session> session = start(programs[i]);
            const Update update = awaitExpected(programs[i], "start-up", *session,
                                                session->startedAt(), firstScreens[i]);
            figures[i].startMilliseconds.push_back(microseconds(update.latency) / 1000);
            for (const BenchKey& key : keyRound) {
                awaitQuiet(*session, press(*session, key.key), roundQuiet, deadline);
            }
            figures[i].peakResidentKiB.push_back(
                static_cast<double>(pty::peakResidentKiB(session->pid())));
            quit(programs[i], *session);
        }
    }
}

void measureIdle(std::vector<std::unique_ptr<Session>>& sessions, const RunSettings& settings,
                 std::vector<ProgramFigures>& figures) {
    std::vector<long long> cpuBefore;
    std::vector<long> switchesBefore;
    for (const auto& session : sessions) {
        cpuBefore.push_back(pty::cpuNanoseconds(session->pid()));
        switchesBefore.push_back(pty::contextSwitches(session->pid()));
    }
    const Clock::time_point idleStart = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(settings.idleSeconds));
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        const auto used =
            static_cast<double>(pty::cpuNanoseconds(sessions[i]->pid()) - cpuBefore[i]);
        figures[i].idleSwitches =
            static_cast<double>(pty::contextSwitches(sessions[i]->pid()) - switchesBefore[i]);
        figures[i].idleCpuPercent = 100.0 * used / 1e9 / settings.idleSeconds;
        figures[i].idleBytes =
            static_cast<double>(awaitQuiet(*sessions[i], idleStart, 1ms, deadline).bytes);
    }
}

// The keys: two rounds teach each program's screens, then the timed rounds take turns.
void measureKeys(const std::vector<Program>& programs,
                 std::vector<std::unique_ptr<Session>>& sessions, const RunSettings& settings,
                 std::vector<ProgramFigures>& figures) {
    std::vector<std::vector<Expected>> expected(programs.size());
    for (std::size_t i = 0; i < programs.size(); ++i) {
        for (int round = 0; round < 2; ++round) {
            expected[i].clear();
            for (const BenchKey& key : keyRound) {
                const ScreenSnapshot before = sessions[i]->snapshot();
                expected[i].push_back(learn(*sessions[i], press(*sessions[i], key.key)));
                // Every key of the round moves the page once the first Home has been
                // pressed; a key that changes nothing was not understood, and timing it
                // would compare nothing.
                if (round == 1 && expected[i].back().screen == before) {
                    throw std::runtime_error(programs[i].name + " did not act on " +
                                             std::string(key.name));
                }
            }
        }
    }
    std::vector<long long> cpuBefore;
    for (const auto& session : sessions) {
        cpuBefore.push_back(pty::cpuNanoseconds(session->pid()));
    }
    for (int round = 0; round < settings.rounds; ++round) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            for (std::size_t k = 0; k < keyRound.size(); ++k) {
                const BenchKey& key = keyRound[k];
                const Update update =
                    awaitExpected(programs[i], std::string(key.name), *sessions[i],
                                  press(*sessions[i], key.key), expected[i][k]);
                KeySamples& samples = figures[i].keys[std::string(key.name)];
                samples.latencyMicroseconds.push_back(microseconds(update.latency));
                samples.bytes.push_back(static_cast<double>(update.bytes));
            }
        }
    }
    const double presses = static_cast<double>(settings.rounds) * keyRound.size();
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        const auto used =
            static_cast<double>(pty::cpuNanoseconds(sessions[i]->pid()) - cpuBefore[i]);
        figures[i].cpuMicrosecondsPerKey = used / 1e3 / presses;
    }
}

// Page Down on the last page: the page does not change, and whatever is written for it is
// the cost of a repaint of an unchanged page.
void measureUnchanged(const std::vector<Program>& programs,
                      std::vector<std::unique_ptr<Session>>& sessions, const RunSettings& settings,
                      std::vector<ProgramFigures>& figures) {
    std::vector<Expected> expected;
    for (auto& session : sessions) {
        learn(*session, press(*session, end.key));
        expected.push_back(learn(*session, press(*session, pageDown.key)));
    }
    for (int round = 0; round < settings.unchangedPresses; ++round) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const Update update = awaitExpected(programs[i], "PgDn on the last page", *sessions[i],
                                                press(*sessions[i], pageDown.key), expected[i]);
            KeySamples& samples = figures[i].keys["unchanged"];
            samples.latencyMicroseconds.push_back(microseconds(update.latency));
            samples.bytes.push_back(static_cast<double>(update.bytes));
        }
    }
}

} // namespace

std::map<std::string, std::size_t> learnKeyBytes(const Program& program) {
    const std::unique_ptr<Session> session = start(program);
    learn(*session, session->startedAt());
    std::map<std::string, std::size_t> bytes;
    for (int round = 0; round < 2; ++round) {
        for (const BenchKey& key : keyRound) {
            bytes[std::string(key.name)] = learn(*session, press(*session, key.key)).bytes;
        }
    }
    quit(program, *session);
    return bytes;
}

Program floorProgram(const std::string& path, const std::map<std::string, std::size_t>& bytes) {
    Program floor{"floor", {path}, "q"};
    for (const BenchKey& key : keyRound) {
        std::string sent;
        pty::EmulatedScreen keyboard(1, 1, pty::BoldColours::asSent,
                                     [&sent](std::string_view reply) { sent += reply; });
        keyboard.press(key.key);
        floor.command.push_back(sent + "=" + std::to_string(bytes.at(std::string(key.name))));
    }
    return floor;
}

std::vector<ProgramFigures> measurePrograms(const std::vector<Program>& programs,
                                            const RunSettings& settings) {
    std::vector<ProgramFigures> figures(programs.size());
    std::vector<Expected> firstScreens;
    progress("start-up");
    measureStarts(programs, settings, figures, firstScreens);

    std::vector<std::unique_ptr<Session>> sessions;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        sessions.push_back(start(programs[i]));
        awaitExpected(programs[i], "start-up", *sessions[i], sessions[i]->startedAt(),
                      firstScreens[i]);
    }
    progress("idle");
    measureIdle(sessions, settings, figures);
    progress("keys");
    measureKeys(programs, sessions, settings, figures);
    progress("unchanged page");
    measureUnchanged(programs, sessions, settings, figures);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        figures[i].peakResidentAfterRoundsKiB =
            static_cast<double>(pty::peakResidentKiB(sessions[i]->pid()));
        quit(programs[i], *sessions[i]);
    }
    return figures;
}

} // namespace bench

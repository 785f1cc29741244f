// The viewer in tmux, a terminal that no one here wrote: paging, the help box, a search and
// leaving, read back from tmux's own idea of its screen. The tests use a server of their own
// on a private socket, so that no user's tmux is touched.
#include "documentText.h"
#include "ptyHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <poll.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string findInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path ? path : "");
    std::string directory;
    while (std::getline(directories, directory, ':')) {
        const fs::path candidate = fs::path(directory) / name;
        if (!directory.empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        result.push_back(line);
    }
    return result;
}

// Whether the bottom row shows the search prompt with text in its field.
bool promptRowHolds(const std::vector<std::string>& rows, const std::string& text) {
    return !rows.empty() && rows.back().starts_with("Enter word to be searched for:") &&
           rows.back().ends_with(" " + text);
}

class TmuxSmoke : public ::testing::Test {
  protected:
    void SetUp() override {
        tmux = findInPath("tmux");
        if (tmux.empty()) {
            GTEST_SKIP() << "tmux is not installed; scripts/packages.sh installs it";
        }
        std::string pattern = (fs::temp_directory_path() / "lectern-tmux-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        statusFile = directory / "status";
    }

    void TearDown() override {
        if (!directory.empty()) {
            // Every server that the test started, by its socket.
            for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
                if (entry.is_socket()) {
                    socketName = entry.path().filename();
                    run({"kill-server"});
                }
            }
            fs::remove_all(directory);
        }
    }

    PipedRun run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"-S", socket().string(), "-f", "/dev/null", "-u"});
        Environment environment{{"LANG", "C.UTF-8"}, {"SHELL", "/bin/sh"}};
        for (const char* name : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
            if (const char* value = std::getenv(name)) {
                environment[name] = value;
            }
        }
        return runPiped(arguments, environment, tmux);
    }

    // The pane's rows, without attributes or with them as tmux shows them.
    std::vector<std::string> pane(bool withAttributes = false) {
        std::vector<std::string> arguments{"capture-pane", "-p"};
        if (withAttributes) {
            arguments.push_back("-e");
        }
        return lines(run(arguments).output);
    }

    // Asks tmux again and again until the condition holds or the deadline passes.
    bool waitFor(const std::function<bool()>& condition,
                 std::chrono::milliseconds deadline = defaultDeadline) {
        const Clock::time_point until = Clock::now() + deadline;
        while (!condition()) {
            if (Clock::now() >= until) {
                return false;
            }
            poll(nullptr, 0, 20);
        }
        return true;
    }

    bool showsPageFrom(int top) {
        const std::vector<std::string> rows = pane();
        if (rows.size() < static_cast<std::size_t>(pageRows)) {
            return false;
        }
        for (int row = 0; row < pageRows; ++row) {
            if (rows[static_cast<std::size_t>(row)] != trimmed(pageRow(top + row))) {
                return false;
            }
        }
        return true;
    }

    std::string status() {
        std::ifstream file(statusFile);
        std::string text;
        std::getline(file, text);
        return text;
    }

    bool promptHolds(const std::string& text) { return promptRowHolds(pane(), text); }

    // Whether the pane's first row shows the document's first line, asking tmux once.
    bool showsLine1First() {
        const std::vector<std::string> rows = pane();
        return !rows.empty() && rows[0] == trimmed(pageRow(1));
    }

    void sendKey(const std::string& key) { run({"send-keys", key}); }

    // The pane's command that runs lectern in GNU screen, with environment before screen and
    // options for it, and writes lectern's status to statusFile; empty where screen is not
    // installed. screen keeps its sockets in a folder that only its user may enter.
    std::string inGnuScreen(const std::string& environment, const std::string& options) {
        const std::string screen = findInPath("screen");
        if (screen.empty()) {
            return {};
        }
        const fs::path screenDirectory = directory / "screens";
        fs::create_directory(screenDirectory);
        fs::permissions(screenDirectory, fs::perms::owner_all);
        return "SCREENDIR='" + screenDirectory.string() + "' " + environment + "'" + screen + "' " +
               options + "-c /dev/null -T screen-256color sh -c \"'" + lecternBinary() +
               "'; echo \\$? > '" + statusFile.string() + "'\"";
    }

    // The server that run() talks to; a test that starts servers one after another names each
    // anew, so that none meets the last one still on its way out.
    fs::path socket() const { return directory / socketName; }

    std::string tmux;
    fs::path directory;
    fs::path statusFile;
    std::string socketName = "socket";
};

bool anyRowHolds(const std::vector<std::string>& rows, const std::string& text) {
    for (const std::string& row : rows) {
        if (row.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(TmuxSmoke, PagingHelpSearchAndLeaving) {
    const std::string command =
        "'" + lecternBinary() + "'; echo $? > '" + statusFile.string() + "'";
    ASSERT_EQ(run({"new-session", "-d", "-x", "80", "-y", "25", command}).status, 0);
    ASSERT_TRUE(waitFor([&] { return showsLine1First(); }));

    sendKey("NPage");
    EXPECT_TRUE(waitFor([&] { return showsPageFrom(24); })) << "Page Down";

    sendKey("F1");
    EXPECT_TRUE(waitFor([&] {
        const std::vector<std::string> rows = pane();
        return anyRowHolds(rows, "\u2554\u2550\u2550") && anyRowHolds(rows, "\u2550\u2550\u255d");
    })) << "F1";

    // The word sent as tmux sends a burst of keys, in one write: every key goes into the
    // field.
    sendKey("s");
    ASSERT_TRUE(waitFor([&] { return anyRowHolds(pane(), "Enter word to be searched for:"); }));
    const std::string word = "quotation";
    run({"send-keys", "-l", word});
    ASSERT_TRUE(waitFor([&] { return promptHolds(word); })) << word;
    sendKey("Enter");
    int matchLine = 0;
    for (int line = 25; line <= documentLineCount && matchLine == 0; ++line) {
        if (documentLines()[static_cast<std::size_t>(line - 1)].find(word) != std::string::npos) {
            matchLine = line;
        }
    }
    ASSERT_NE(matchLine, 0);
    // The line found stands on the page, the word in attributes of its own.
    EXPECT_TRUE(waitFor([&] {
        const std::vector<std::string> rows = pane(true);
        return anyRowHolds(rows, "m" + word + "\x1b[");
    })) << "search";
    EXPECT_TRUE(anyRowHolds(pane(), trimmed(pageRow(matchLine))));

    sendKey("x");
    EXPECT_TRUE(waitFor([&] { return status() == "0"; })) << "status " << status();
}

// With --screen-reader tmux's own cursor, which a screen reader in the terminal around tmux
// follows, stands where the attention went: the credit box's corner, the page's first row,
// the help box's corner. tmux counts from 0.
TEST_F(TmuxSmoke, ScreenReaderCursorFollowsTheAttention) {
    const std::string command =
        "'" + lecternBinary() + "' --screen-reader; echo $? > '" + statusFile.string() + "'";
    ASSERT_EQ(run({"new-session", "-d", "-x", "80", "-y", "25", command}).status, 0);
    const auto cursorAt = [&](const std::string& place) {
        return waitFor([&] {
            return run({"display-message", "-p", "#{cursor_x},#{cursor_y},#{cursor_flag}"})
                       .output == place + ",1\n";
        });
    };
    ASSERT_TRUE(waitFor([&] { return showsLine1First(); }));
    EXPECT_TRUE(cursorAt("24,19")) << "the credit box";
    sendKey("NPage");
    EXPECT_TRUE(waitFor([&] { return showsPageFrom(24); })) << "Page Down";
    EXPECT_TRUE(cursorAt("0,0")) << "Page Down";
    sendKey("F1");
    EXPECT_TRUE(cursorAt("4,11")) << "the help box";
    sendKey("Down");
    EXPECT_TRUE(waitFor([&] { return showsPageFrom(25); })) << "Down";
    EXPECT_TRUE(cursorAt("0,0")) << "Down";
    sendKey("x");
    EXPECT_TRUE(waitFor([&] { return status() == "0"; })) << "status " << status();
}

// Under a locale that is not UTF-8 the boxes are drawn in tmux's own line-drawing set, which
// Shift Out selects once enacs has designated it, rather than shown as the letters lqqk.
TEST_F(TmuxSmoke, BoxesUnderLangCAreLineDrawing) {
    const std::string command = "LANG=C '" + lecternBinary() + "'";
    ASSERT_EQ(run({"new-session", "-d", "-x", "80", "-y", "25", command}).status, 0);
    // With its attributes, tmux writes each cell of its line-drawing set between Shift Out and
    // Shift In.
    EXPECT_TRUE(waitFor([&] { return anyRowHolds(pane(true), "\x0elqqq"); }))
        << "the credit box's top edge";
    EXPECT_TRUE(waitFor([&] { return showsLine1First(); }));
    sendKey("x");
}

// The same through GNU screen inside the pane: screen keeps its own idea of the line-drawing
// set and passes the boxes on to tmux only as line drawing if lectern designated it there.
TEST_F(TmuxSmoke, BoxesUnderLangCAreLineDrawingThroughGnuScreen) {
    const std::string command = inGnuScreen("LANG=C ", "");
    if (command.empty()) {
        GTEST_SKIP() << "GNU screen is not installed; scripts/packages.sh installs it";
    }
    ASSERT_EQ(run({"new-session", "-d", "-x", "80", "-y", "26", command}).status, 0);
    EXPECT_TRUE(waitFor([&] { return anyRowHolds(pane(true), "\x0elqqq"); }))
        << "the credit box's top edge";
    EXPECT_TRUE(waitFor([&] { return showsLine1First(); }));
    sendKey("x");
    EXPECT_TRUE(waitFor([&] { return status() == "0"; })) << "status " << status();
}

// GNU screen holds a lone Escape while the program inside has a mouse mode on, and sends it
// only with the next key; lectern leaves the mouse off there, so that Escape ends the search
// prompt and then the run, each within the usual wait.
TEST_F(TmuxSmoke, EscapeLeavesThroughGnuScreen) {
    const std::string command = inGnuScreen("", "-q ");
    if (command.empty()) {
        GTEST_SKIP() << "GNU screen is not installed; scripts/packages.sh installs it";
    }
    ASSERT_EQ(run({"new-session", "-d", "-x", "80", "-y", "26", command}).status, 0);
    ASSERT_TRUE(waitFor([&] { return showsLine1First(); }));
    sendKey("s");
    ASSERT_TRUE(waitFor([&] { return anyRowHolds(pane(), "Enter word to be searched for:"); }));
    run({"send-keys", "-l", "zqxj"});
    // The pane is a row taller than the screen, and lectern leaves that row blank.
    ASSERT_TRUE(
        waitFor([&] { return anyRowHolds(pane(), "Enter word to be searched for:  zqxj"); }));
    sendKey("Escape");
    EXPECT_TRUE(waitFor([&] { return anyRowHolds(pane(), ">zqxj< Not Found"); }))
        << "Escape ends the prompt";
    sendKey("Escape");
    EXPECT_TRUE(waitFor([&] { return status() == "0"; })) << "Escape ends the run: " << status();
}

struct TmuxKey {
    const char* name; // as send-keys names it
    int from;         // the line on the first row before the key
    int to;           // and after it
};

const TmuxKey movementKeys[] = {
    {"NPage", 1, secondPageTop},
    {"PPage", secondPageTop, 1},
    {"Down", 1, 2},
    {"Up", secondPageTop, secondPageTop - 1},
    {"Right", 1, secondPageTop},
    {"Left", secondPageTop, 1},
    {"Enter", 1, secondPageTop},
    {"End", 1, lastPageTop},
    {"Home", lastPageTop, 1},
    {"C-End", 1, lastPageTop},
    {"C-NPage", 1, lastPageTop},
    {"M-F10", 1, secondPageTop}, // NUL + "q", which is Page Down lower-cased
    {"M-F9", 1, 2},              // NUL + "p", which is Down lower-cased
    {"KP3", 1, secondPageTop},
    {"KP9", secondPageTop, 1},
    {"KP2", 1, 2},
    {"KP8", secondPageTop, secondPageTop - 1},
    {"KP1", 1, lastPageTop},
    {"KP7", lastPageTop, 1},
    {"KP+", 1, 2},
    {"KP-", secondPageTop, secondPageTop - 1},
};

// tmux sends its own sequences for keys, whatever TERM says inside the pane; the viewer must
// read them under the entry of every terminal it supports.
TEST_F(TmuxSmoke, EveryKeyUnderEveryTerminalsEntry) {
    for (const char* term :
         {"tmux-256color", "screen-256color", "xterm-256color", "rxvt-unicode-256color", "linux"}) {
        SCOPED_TRACE(term);
        fs::remove(statusFile);
        const std::string command = std::string("TERM=") + term + " '" + lecternBinary() +
                                    "'; echo $? > '" + statusFile.string() + "'";
        ASSERT_EQ(run({"new-session", "-d", "-x", "80", "-y", "25", command}).status, 0);
        ASSERT_TRUE(waitFor([&] { return showsLine1First(); }));
        const auto goTo = [&](int top) {
            sendKey(top == lastPageTop ? "1" : "7");
            if (top == secondPageTop) {
                EXPECT_TRUE(waitFor([&] { return showsPageFrom(1); }));
                sendKey("3");
            }
            return waitFor([&] { return showsPageFrom(top); });
        };
        for (const TmuxKey& key : movementKeys) {
            ASSERT_TRUE(goTo(key.from)) << key.name;
            sendKey(key.name);
            EXPECT_TRUE(waitFor([&] { return showsPageFrom(key.to); })) << key.name;
        }
        sendKey("F1");
        EXPECT_TRUE(waitFor([&] {
            return anyRowHolds(pane(), "\u2554\u2550\u2550") &&
                   anyRowHolds(pane(), "The keys that will allow you");
        })) << "F1";
        ASSERT_TRUE(goTo(1));
        sendKey("F3");
        EXPECT_TRUE(waitFor([&] { return !showsPageFrom(1) && anyRowHolds(pane(), "order"); }))
            << "F3";
        sendKey("Escape");
        EXPECT_TRUE(waitFor([&] { return status() == "0"; })) << "status " << status();
    }
}

// The mouse of a terminal that a tmux client runs in, passed on by tmux to the pane that
// asked for reports; tmux's own pastes, bracketed since the pane asked for that too; and the
// pane's alternate screen, with the shell's screen back after the viewer.
TEST_F(TmuxSmoke, WheelClicksPastesAndTheAlternateScreen) {
    for (const char* lang : {"C.UTF-8", "C"}) {
        SCOPED_TRACE(lang);
        socketName = std::string("socket-") + lang;
        fs::remove(statusFile);
        const std::string command = std::string("printf 'shell text\\n'; LANG=") + lang + " '" +
                                    lecternBinary() + "'; echo $? > '" + statusFile.string() +
                                    "'; exec sleep 600";
        ASSERT_EQ(run({"new-session", "-d", "-x", "80", "-y", "25", command}).status, 0);
        ASSERT_TRUE(waitFor([&] { return showsLine1First(); }));
        const auto alternateOn = [&] {
            return trimmed(run({"display-message", "-p", "#{alternate_on}"}).output);
        };
        EXPECT_EQ(alternateOn(), "1\n");

        // A client in an emulated terminal of the pane's size, without a status line.
        ASSERT_EQ(run({"set-option", "-g", "status", "off"}).status, 0);
        Launch launch;
        launch.arguments = {"-S", socket().string(), "-f", "/dev/null", "-u", "attach-session"};
        PtySession client(launch, tmux);
        ASSERT_TRUE(client.waitFor([&] {
            return client.reportsMouse() && client.rowText(1) == pageRow(1);
        })) << client.screenDump();

        client.click(12, 40, 5);
        EXPECT_TRUE(client.waitFor([&] { return client.rowText(1) == pageRow(4); }))
            << "the wheel" << client.screenDump();
        client.click(5, 5, 4);
        EXPECT_TRUE(client.waitFor([&] { return client.rowText(1) == pageRow(1); }))
            << "the wheel back" << client.screenDump();
        client.click(25, 30); // [PgDn]
        EXPECT_TRUE(client.waitFor([&] { return client.rowText(1) == pageRow(1 + pageRows); }))
            << "[PgDn]" << client.screenDump();

        // "taxes" pasted while reading runs no command; at the prompt it is the word.
        ASSERT_EQ(run({"set-buffer", "taxes"}).status, 0);
        ASSERT_EQ(run({"paste-buffer", "-p"}).status, 0);
        sendKey("s");
        ASSERT_TRUE(waitFor([&] { return anyRowHolds(pane(), "Enter word to be searched for:"); }));
        EXPECT_EQ(pane()[0], trimmed(pageRow(1 + pageRows))) << "the paste moved the page";
        ASSERT_EQ(run({"paste-buffer", "-p"}).status, 0);
        EXPECT_TRUE(waitFor([&] { return promptHolds("taxes"); })) << "the paste at the prompt";
        sendKey("Enter");
        ASSERT_TRUE(waitFor([&] { return !anyRowHolds(pane(), "Enter word"); }));

        sendKey("x");
        EXPECT_TRUE(waitFor([&] { return status() == "0"; })) << "status " << status();
        EXPECT_EQ(alternateOn(), "0\n");
        EXPECT_EQ(pane()[0], "shell text");
        run({"kill-server"});
    }
}

} // namespace
} // namespace e2e

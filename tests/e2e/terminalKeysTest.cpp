// Every key of the viewer as each supported terminal sends it, in the modes that lectern puts
// the terminal in, read back from the emulated screen.
#include "documentText.h"
#include "ptyHarness.h"
#include "screenChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace e2e {
namespace {

// Where a key starts from and where it takes the page: the line on the first row before
// and after it.
struct Movement {
    int from;
    int to;
};

const std::map<std::string, Movement> movements{
    {"Page Down", {1, secondPageTop}},
    {"Page Up", {secondPageTop, 1}},
    {"Down", {1, 2}},
    {"Up", {secondPageTop, secondPageTop - 1}},
    {"Right", {1, secondPageTop}},
    {"Left", {secondPageTop, 1}},
    {"Enter", {1, secondPageTop}},
    {"End", {1, lastPageTop}},
    {"Home", {lastPageTop, 1}},
    {"Ctrl+End", {1, lastPageTop}},
    {"Ctrl+Page Down", {1, lastPageTop}},
    {"Alt+F10", {1, secondPageTop}}, // NUL + "q", which is Page Down lower-cased
    {"Alt+F9", {1, 2}},              // NUL + "p", which is Down lower-cased
    {"keypad 3", {1, secondPageTop}},
    {"keypad 9", {secondPageTop, 1}},
    {"keypad 2", {1, 2}},
    {"keypad 8", {secondPageTop, secondPageTop - 1}},
    {"keypad 1", {1, lastPageTop}},
    {"keypad 7", {lastPageTop, 1}},
    {"keypad +", {1, 2}},
    {"keypad -", {secondPageTop, secondPageTop - 1}},
};

struct Key {
    const char* name;
    std::string bytes;
};

struct TerminalKeys {
    const char* term;
    std::vector<Key> keys;
    // False where the emulator misreads the entry's colours, so that only the text is
    // compared: xterm-direct's direct colours come in a colon form that libvterm misreads.
    bool coloursRead = true;
};

// The keys in groups that terminals send alike, once lectern has sent the entry's smkx: the
// cursor keys in application mode (ESC O A), Home and End as xterm or as the VT220 send them,
// the modified keys, the function keys and the keypad in application mode.
const std::vector<Key> applicationArrows = {
    {"Page Down", "\x1b[6~"}, {"Page Up", "\x1b[5~"}, {"Down", "\x1bOB"}, {"Up", "\x1bOA"},
    {"Right", "\x1bOC"},      {"Left", "\x1bOD"},     {"Enter", "\r"},
};
const std::vector<Key> xtermHomeEnd = {{"End", "\x1bOF"}, {"Home", "\x1bOH"}};
const std::vector<Key> vt220HomeEnd = {{"End", "\x1b[4~"}, {"Home", "\x1b[1~"}};
const std::vector<Key> ctrlKeys = {{"Ctrl+End", "\x1b[1;5F"}, {"Ctrl+Page Down", "\x1b[6;5~"}};
// NUL + "q" and NUL + "p", which are Page Down and Down lower-cased.
const std::vector<Key> altKeys = {{"Alt+F10", "\x1b[21;3~"}, {"Alt+F9", "\x1b[20;3~"}};
const std::vector<Key> vt100FunctionKeys = {{"F1", "\x1bOP"}, {"F3", "\x1bOR"}};
const std::vector<Key> vt220FunctionKeys = {{"F1", "\x1b[11~"}, {"F3", "\x1b[13~"}};
const std::vector<Key> applicationKeypad = {
    {"keypad 3", "\x1bOs"}, {"keypad 9", "\x1bOy"}, {"keypad 2", "\x1bOr"}, {"keypad 8", "\x1bOx"},
    {"keypad 1", "\x1bOq"}, {"keypad 7", "\x1bOw"}, {"keypad +", "\x1bOk"}, {"keypad -", "\x1bOm"},
};
const Key escapeKey = {"Escape", "\x1b"};

std::vector<Key> keysOf(std::vector<std::vector<Key>> groups) {
    std::vector<Key> keys;
    for (const std::vector<Key>& group : groups) {
        keys.insert(keys.end(), group.begin(), group.end());
    }
    keys.push_back(escapeKey);
    return keys;
}

// What xterm sends; the others of its family send the same, some without the keypad.
const std::vector<Key> xtermKeys = keysOf(
    {applicationArrows, xtermHomeEnd, ctrlKeys, altKeys, vt100FunctionKeys, applicationKeypad});
const std::vector<Key> xtermKeysButTheKeypad =
    keysOf({applicationArrows, xtermHomeEnd, ctrlKeys, altKeys, vt100FunctionKeys});

// xterm, screen and tmux switch the cursor keys to application mode, rxvt and the Linux
// console do not.
const TerminalKeys terminals[] = {
    {"xterm-256color", xtermKeys},
    {"screen-256color",
     keysOf({applicationArrows, vt220HomeEnd, ctrlKeys, altKeys, vt100FunctionKeys})},
    {"tmux-256color", keysOf({applicationArrows, vt220HomeEnd, ctrlKeys, altKeys, vt100FunctionKeys,
                              applicationKeypad})},
    {"rxvt-unicode-256color", keysOf({{{"Page Down", "\x1b[6~"},
                                       {"Page Up", "\x1b[5~"},
                                       {"Down", "\x1b[B"},
                                       {"Up", "\x1b[A"},
                                       {"Right", "\x1b[C"},
                                       {"Left", "\x1b[D"},
                                       {"Enter", "\r"},
                                       {"End", "\x1b[8~"},
                                       {"Home", "\x1b[7~"},
                                       {"Ctrl+End", "\x1b[8^"},
                                       {"Ctrl+Page Down", "\x1b[6^"},
                                       {"Alt+F10", "\x1b\x1b[21~"},
                                       {"Alt+F9", "\x1b\x1b[20~"}},
                                      applicationKeypad,
                                      vt220FunctionKeys})},
    // Terminals whose entries Debian ships in ncurses-term, kitty-terminfo and foot-terminfo.
    {"xterm-direct", xtermKeys, false},
    {"alacritty", xtermKeysButTheKeypad},
    {"foot", xtermKeys},
    {"xterm-kitty", xtermKeysButTheKeypad},
    {"vte-256color", xtermKeys},
    {"konsole-256color", xtermKeysButTheKeypad},
    // st sends Home and End as its entry has them once the cursor keys are in application
    // mode.
    {"st-256color", keysOf({applicationArrows, vt220HomeEnd, ctrlKeys, vt100FunctionKeys})},
    // PuTTY sends the function keys as ESC [ n ~ and no modified keys by default.
    {"putty-256color", keysOf({applicationArrows, vt220HomeEnd, vt220FunctionKeys})},
    // The Linux console keeps Ctrl and Alt with the function and editing keys for itself.
    {"linux", {{"Page Down", "\x1b[6~"}, {"Page Up", "\x1b[5~"}, {"Down", "\x1b[B"},
               {"Up", "\x1b[A"},         {"Right", "\x1b[C"},    {"Left", "\x1b[D"},
               {"Enter", "\r"},          {"End", "\x1b[4~"},     {"Home", "\x1b[1~"},
               {"keypad 3", "\x1bOs"},   {"keypad 9", "\x1bOy"}, {"keypad 2", "\x1bOr"},
               {"keypad 8", "\x1bOx"},   {"keypad 1", "\x1bOq"}, {"keypad 7", "\x1bOw"},
               {"keypad +", "\x1bOk"},   {"keypad -", "\x1bOm"}, {"F1", "\x1b[[A"},
               {"F3", "\x1b[[C"},        {"Escape", "\x1b"}}},
};

// Whether the page's rows hold the document from line top on, whatever their colours.
bool showsPageText(const PtySession& session, int top) {
    for (int row = 1; row <= pageRows; ++row) {
        if (session.rowText(row) != pageRow(top + row - 1)) {
            return false;
        }
    }
    return true;
}

// Whether the viewer has started and shows its hint bar, in its colours where the emulator
// reads them.
bool showsHintBarOf(const PtySession& session, const TerminalKeys& terminal) {
    return terminal.coloursRead
               ? showsHintBar(session)
               : session.rowText(24) == hintBarRow24() && session.rowText(25) == hintBarRow25();
}

// The first line of the page after a search for "order" from the first page: the line found
// lies in the middle of the page where the page can be centred on it.
int topAfterSearchFromFirstPage() {
    const std::vector<std::string>& lines = documentLines();
    for (int line = 13; line <= documentLineCount; ++line) {
        std::string text = lines[static_cast<std::size_t>(line - 1)];
        for (char& c : text) {
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        if (text.find("order") != std::string::npos) {
            return pageTopFor(line);
        }
    }
    return 0;
}

// Brings the page to a first line with keys that every terminal sends alike.
::testing::AssertionResult goTo(PtySession& session, int top) {
    session.send(top == lastPageTop ? "1" : "7");
    if (top == secondPageTop) {
        if (!session.waitFor([&] { return showsPageText(session, 1); })) {
            return ::testing::AssertionFailure() << "not on the first page" << session.screenDump();
        }
        session.send("3");
    }
    if (!session.waitFor([&] { return showsPageText(session, top); })) {
        return ::testing::AssertionFailure() << "not at line " << top << session.screenDump();
    }
    return ::testing::AssertionSuccess();
}

TEST(TerminalKeys, EveryKeyOfEachTerminalDoesWhatItsPcKeyDoes) {
    const int searchTop = topAfterSearchFromFirstPage();
    ASSERT_NE(searchTop, 0);
    for (const TerminalKeys& terminal : terminals) {
        SCOPED_TRACE(terminal.term);
        Launch launch;
        launch.environment["TERM"] = terminal.term;
        PtySession session(launch);
        ASSERT_TRUE(session.waitFor([&] { return showsHintBarOf(session, terminal); }))
            << session.screenDump();
        for (const Key& key : terminal.keys) {
            SCOPED_TRACE(key.name);
            const std::string name = key.name;
            if (const auto movement = movements.find(name); movement != movements.end()) {
                ASSERT_TRUE(goTo(session, movement->second.from));
                session.send(key.bytes);
                EXPECT_TRUE(session.waitFor([&] {
                    return terminal.coloursRead ? showsPage(session, movement->second.to)
                                                : showsPageText(session, movement->second.to);
                })) << session.screenDump();
            } else if (name == "F1") {
                ASSERT_TRUE(goTo(session, 1));
                session.send(key.bytes);
                EXPECT_TRUE(session.waitFor([&] { return showsHelpBox(session); }))
                    << session.screenDump();
            } else if (name == "F3") {
                ASSERT_TRUE(goTo(session, 1));
                session.send(key.bytes);
                EXPECT_TRUE(session.waitFor([&] { return showsPageText(session, searchTop); }))
                    << session.screenDump();
            } else {
                ASSERT_EQ(name, "Escape");
                session.send(key.bytes);
                EXPECT_EQ(session.waitForExit(), 0) << session.screenDump();
                EXPECT_TRUE(screenIsBlank(session)) << session.screenDump();
                EXPECT_TRUE(sameSettings(session.settingsAtStart(), session.currentSettings()));
            }
        }
    }
}

struct EmulatorKey {
    VTermKey key;
    const char* name; // of the movement it makes
};

// The keys as the emulator itself sends them, in the modes that the program has set.
const EmulatorKey emulatorKeys[] = {
    {VTERM_KEY_PAGEDOWN, "Page Down"}, {VTERM_KEY_PAGEUP, "Page Up"},
    {VTERM_KEY_DOWN, "Down"},          {VTERM_KEY_UP, "Up"},
    {VTERM_KEY_RIGHT, "Right"},        {VTERM_KEY_LEFT, "Left"},
    {VTERM_KEY_ENTER, "Enter"},        {VTERM_KEY_END, "End"},
    {VTERM_KEY_HOME, "Home"},          {VTERM_KEY_KP_3, "keypad 3"},
    {VTERM_KEY_KP_9, "keypad 9"},      {VTERM_KEY_KP_2, "keypad 2"},
    {VTERM_KEY_KP_8, "keypad 8"},      {VTERM_KEY_KP_1, "keypad 1"},
    {VTERM_KEY_KP_7, "keypad 7"},      {VTERM_KEY_KP_PLUS, "keypad +"},
    {VTERM_KEY_KP_MINUS, "keypad -"},
};

// libvterm sends xterm's sequences whatever TERM says, as terminals do that another entry
// describes; the keys must still be read under each entry.
TEST(TerminalKeys, TheEmulatorsOwnKeysAreReadUnderEveryEntry) {
    for (const TerminalKeys& terminal : terminals) {
        SCOPED_TRACE(terminal.term);
        Launch launch;
        launch.environment["TERM"] = terminal.term;
        PtySession session(launch);
        ASSERT_TRUE(session.waitFor([&] { return showsHintBarOf(session, terminal); }))
            << session.screenDump();
        for (const EmulatorKey& key : emulatorKeys) {
            SCOPED_TRACE(key.name);
            const Movement& movement = movements.at(key.name);
            ASSERT_TRUE(goTo(session, movement.from));
            session.press(key.key);
            EXPECT_TRUE(session.waitFor([&] {
                return terminal.coloursRead ? showsPage(session, movement.to)
                                            : showsPageText(session, movement.to);
            })) << session.screenDump();
        }
        ASSERT_TRUE(goTo(session, 1));
        session.press(static_cast<VTermKey>(VTERM_KEY_FUNCTION(1)));
        EXPECT_TRUE(session.waitFor([&] { return showsHelpBox(session); })) << session.screenDump();
        session.press(VTERM_KEY_ESCAPE);
        EXPECT_EQ(session.waitForExit(), 0) << session.screenDump();
    }
}

// A terminal of an 8-bit locale may send CSI and SS3 as the single bytes 0x9b and 0x8f.
TEST(TerminalKeys, EightBitIntroducersPageInAnEightBitLocale) {
    Launch launch;
    launch.environment["LANG"] = "C";
    PtySession session(launch);
    ASSERT_TRUE(session.waitFor([&] { return showsFirstPageAroundCreditBox(session); }))
        << session.screenDump();
    const Key keys[] = {{"Page Down", "\x9b"
                                      "6~"},
                        {"Up", "\x8f"
                               "A"},
                        {"Home", "\x9b"
                                 "1~"},
                        {"Ctrl+End", "\x9b"
                                     "1;5F"}};
    for (const Key& key : keys) {
        SCOPED_TRACE(key.name);
        const Movement& movement = movements.at(key.name);
        ASSERT_TRUE(goTo(session, movement.from));
        session.send(key.bytes);
        EXPECT_TRUE(session.waitFor([&] { return showsPage(session, movement.to); }))
            << session.screenDump();
    }
}

// What a terminal sends that is no key: none of its bytes may run as a command. Each holds
// keys that would move the page, change its colours or end the run.
TEST(TerminalKeys, PastesReportsAndRepliesRunNoCommands) {
    const std::string inputs[] = {
        "\x1b[200~x1bf\x1b[6~\x1b\x1b[201~",                         // a bracketed paste
        "\x1b[<0;1;1M\x1b[<0;1;1m",                                  // a click on the page
        "\x1b[<2;20;24M\x1b[<1;20;24M\x1b[<32;20;24M\x1b[<0;20;24m", // other buttons on a label
        "\x1b[M 1!\x1b[M#4:",                               // X10 reports: a click, a release
        "\x1b]11;rgb:0000/0000/ffff\x1b\\",                 // a reply to a colour query
        "\x1b]10;rgb:ffff/ffff/ffff\a",                     // the same ended by BEL
        "\x1bP1$r0;1m\x1b\\",                               // a DCS reply
        "\x1b_Gi=31;OK\x1b\\",                              // an APC reply
        "\x1b[?1;2c\x1b[>41;1;0c\x1b[23;80R\x1b[?2004;1$y", // attribute, position and mode reports
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(testing::PrintToString(input));
        PtySession session;
        ASSERT_TRUE(session.waitFor([&] { return showsHintBar(session); }));
        session.send("2");
        ASSERT_TRUE(session.waitFor([&] { return showsPage(session, 2); })) << session.screenDump();
        session.send(input);
        session.send("2");
        EXPECT_TRUE(session.waitFor([&] { return showsPage(session, 3); })) << session.screenDump();
        session.send("x");
        EXPECT_EQ(session.waitForExit(), 0);
    }
}

} // namespace
} // namespace e2e

/*
 * Compares the built-in terminfo entries with the installed ones, and checks which terminal types
 * get a built-in entry and what the others are told. loadEntry puts one entry in place for the
 * whole process, and the capability lookups then read whichever was loaded last. The tests
 * therefore depend on the order of loads and lookups, and the installed values are kept aside
 * before a built-in entry replaces them.
 */
#include "terminal/terminfo/builtInEntries.h"
#include "terminal/terminfo/entry.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <term.h>

namespace {

using terminal::terminfo::BuiltInEntry;

// Every capability that either built-in entry holds, so that one that the installed entry
// has and the built-in one lacks is found too.
std::set<std::string> namesOfBothEntries() {
    std::set<std::string> names;
    for (const BuiltInEntry* entry :
         {&terminal::terminfo::xterm256Colour, &terminal::terminfo::screen256Colour}) {
        for (const auto& row : entry->strings) {
            names.emplace(row.name);
        }
    }
    return names;
}

TEST(BuiltInEntries, HoldWhatTheInstalledEntriesHold) {
    for (const BuiltInEntry* entry :
         {&terminal::terminfo::xterm256Colour, &terminal::terminfo::screen256Colour}) {
        const std::string name(entry->name);
        SCOPED_TRACE(name);
        // The real entry must be installed here; otherwise the built-in one would be compared with
        // itself.
        ASSERT_FALSE(terminal::terminfo::loadEntry(name.c_str(), -1).builtIn);
        std::map<std::string, std::string> installed;
        for (const std::string& capability : namesOfBothEntries()) {
            // Held as strings of the test's own, since the next load replaces the entry they were
            // read from.
            installed[capability] = terminal::terminfo::stringCapability(capability.c_str());
        }
        const int colours = tigetnum("colors");
        // tigetflag gives 0 for an absent flag and -1 for a name that is no flag, so both count as
        // false.
        const bool erases = tigetflag("bce") > 0;

        // The same names, loaded as the built-in entry.
        ASSERT_EQ(terminal::terminfo::loadEntry("xterm-no-such-entry", -1).builtIn,
                  &terminal::terminfo::xterm256Colour);
        // The xterm entry is already loaded at this point; only the screen round needs a second
        // load to replace it.
        if (entry != &terminal::terminfo::xterm256Colour) {
            ASSERT_EQ(terminal::terminfo::loadEntry("screen-no-such-entry", -1).builtIn, entry);
        }
        for (const auto& [capability, value] : installed) {
            EXPECT_EQ(terminal::terminfo::stringCapability(capability.c_str()), value)
                << capability;
        }
        EXPECT_EQ(terminal::terminfo::numberCapability("colors"), colours);
        EXPECT_EQ(terminal::terminfo::flagCapability("bce"), erases);
    }
}

struct FamilyCase {
    const char* term;
    const BuiltInEntry* entry;
};

TEST(BuiltInEntries, StandInForTheFamiliesThatSpeakXtermsOrScreensSequences) {
    // The start of the name decides, as a whole word: "st" and "st-meta-256color" match but
    // "stterm-256color" does not, and "screen.xterm-new" goes to screen despite the xterm inside
    // it.
    const FamilyCase cases[] = {
        {"xterm-kitty", &terminal::terminfo::xterm256Colour},
        {"xterm-ghostty", &terminal::terminfo::xterm256Colour},
        {"ghostty", &terminal::terminfo::xterm256Colour},
        {"alacritty-direct", &terminal::terminfo::xterm256Colour},
        {"foot-extra", &terminal::terminfo::xterm256Colour},
        {"wezterm", &terminal::terminfo::xterm256Colour},
        {"contour-latest", &terminal::terminfo::xterm256Colour},
        {"konsole-direct", &terminal::terminfo::xterm256Colour},
        {"gnome-256color", &terminal::terminfo::xterm256Colour},
        {"vte-direct", &terminal::terminfo::xterm256Colour},
        {"st", &terminal::terminfo::xterm256Colour},
        {"st-meta-256color", &terminal::terminfo::xterm256Colour},
        {"rio", &terminal::terminfo::xterm256Colour},
        {"screen.xterm-new", &terminal::terminfo::screen256Colour},
        {"tmux-direct", &terminal::terminfo::screen256Colour},
        {"stterm-256color", nullptr},
        {"vt52", nullptr},
        {"hyperterm", nullptr},
        {"dumb", nullptr},
        {"", nullptr},
    };
    for (const FamilyCase& c : cases) {
        EXPECT_EQ(terminal::terminfo::builtInEntryFor(c.term), c.entry) << c.term;
    }
}

// The second field is text that the problem must contain, not the whole message.
struct RefusalCase {
    const char* term;
    const char* why;
};

// A refusal names the command that works, in lines that fit the terminal's 80 columns.
TEST(BuiltInEntries, TypesWithoutAStandInAreRefusedWithTheCommandThatWorks) {
    const RefusalCase cases[] = {
        {nullptr, "TERM is not set"},
        {"", "TERM is not set"},
        {"dumb", "cannot move the cursor"},
        {"no-such-terminal", "no terminfo entry describes the terminal type \"no-such-terminal\""},
    };
    for (const RefusalCase& c : cases) {
        const terminal::terminfo::Loaded loaded = terminal::terminfo::loadEntry(c.term, -1);
        EXPECT_EQ(loaded.builtIn, nullptr);
        EXPECT_NE(loaded.problem.find(c.why), std::string::npos) << loaded.problem;
        EXPECT_NE(loaded.problem.find("\n  TERM=xterm-256color lectern"), std::string::npos)
            << loaded.problem;
        // The first line follows the program's name.
        const std::string message = "lectern: " + loaded.problem;
        // Measures each line without its newline. On the last line find gives npos, the largest
        // size, so min picks the message's end, and start then lies one past it and ends the loop.
        for (std::size_t start = 0; start < message.size();) {
            const std::size_t end = std::min(message.find('\n', start), message.size());
            EXPECT_LE(end - start, 80u) << message;
            start = end + 1;
        }
    }
}

// With no entry loaded, parameters still expand: the built-in strings go through tiparm.
TEST(BuiltInEntries, ExpandTheirParametersWithoutAnEntryLoaded) {
    // An earlier test in the same process may have left an entry loaded; del_curterm frees it and
    // clears cur_term.
    if (cur_term != nullptr) {
        del_curterm(cur_term);
    }
    ASSERT_EQ(cur_term, nullptr);
    ASSERT_TRUE(terminal::terminfo::loadEntry("xterm-kitty-not-installed", -1).builtIn);
    const std::string cup = terminal::terminfo::stringCapability("cup");
    // tiparm takes row and column from 0 while the sequence counts from 1, so 4 and 9 come out as
    // 5 and 10.
    EXPECT_STREQ(tiparm(cup.c_str(), 4, 9), "\x1b[5;10H");
}

} // namespace

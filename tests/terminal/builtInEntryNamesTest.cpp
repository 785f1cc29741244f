#include "terminal/input/keySequences.h"
#include "terminal/output/capabilities.h"
#include "terminal/terminfo/builtInEntries.h"
#include "terminal/terminfo/entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using terminal::terminfo::BuiltInEntry;

// Every string that the program reads from a terminal's description: the capabilities that
// the frames are made of, the key strings, and the terminal's modes.
std::vector<std::string> namesRead() {
    std::vector<std::string> names{"acsc", "smcup", "rmcup", "BE", "BD", "XM", "kmous"};
    for (const auto& row : terminal::capabilityTable) {
        names.emplace_back(row.name);
    }
    for (const auto& capability : terminal::keySequences::keyCapabilities) {
        names.emplace_back(capability.name);
    }
    return names;
}

bool holds(const BuiltInEntry& entry, const std::string& name) {
    return std::any_of(entry.strings.begin(), entry.strings.end(),
                       [&](const auto& row) { return row.name == name; });
}

// A capability that the program comes to read must come into the built-in entries too, where
// the installed entry has it, or a terminal run on them would go without it.
TEST(BuiltInEntryNames, HoldEveryStringThatTheProgramReadsWhereTheEntryHasIt) {
    for (const BuiltInEntry* entry :
         {&terminal::terminfo::xterm256Colour, &terminal::terminfo::screen256Colour}) {
        const std::string term(entry->name);
        ASSERT_EQ(terminal::terminfo::loadEntry(term.c_str(), -1).builtIn, nullptr) << term;
        for (const std::string& name : namesRead()) {
            const bool installedHasIt = !terminal::terminfo::stringCapability(name.c_str()).empty();
            EXPECT_EQ(holds(*entry, name), installedHasIt) << term << " " << name;
        }
    }
}

} // namespace

// The key names that --help and the manual page give agree with the key table.
#include "viewer/keyHelp.h"
#include "viewer/keyTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

using namespace std::string_view_literals;

namespace {

struct KeyName {
    std::string_view keyString;
    std::string_view name;
};

// The key strings that the keys of a PC keyboard deliver, lower-cased as the loop does, under
// the names that the help gives them.
constexpr std::array<KeyName, 29> keyNames{{
    {"s", "s"},
    {"/", "/"},
    {"\\", "\\"},
    {"n", "n"},
    {"\0="sv, "F3"},
    {"f", "f"},
    {"b", "b"},
    {"\0q"sv, "Page Down"},
    {"\r", "Enter"},
    {"3", "3"},
    {"\0m"sv, "Right arrow"},
    {"\0o"sv, "End"},
    {"1", "1"},
    {"\0u"sv, "Ctrl+End"},
    {"\0v"sv, "Ctrl+Page Down"},
    {"\0p"sv, "Down arrow"},
    {"+", "+"},
    {"2", "2"},
    {"\0i"sv, "Page Up"},
    {"9", "9"},
    {"\0k"sv, "Left arrow"},
    {"\0g"sv, "Home"},
    {"7", "7"},
    {"\0h"sv, "Up arrow"},
    {"-", "-"},
    {"8", "8"},
    {"x", "x"},
    {"\x1b", "Escape"},
    {"\0;"sv, "F1"},
}};

// The key that the first pass of the loop dispatches; nobody types it.
constexpr std::string_view startKey = "H";

// Keys that the key table does not hold: the loop leaves on x and Escape before any
// dispatch, and F1 opens the help box like every other key that no row holds.
constexpr std::array<std::string_view, 3> keysOutsideTheTable{"x", "\x1b", "\0;"sv};

std::string_view nameOf(std::string_view keyString) {
    for (const KeyName& key : keyNames) {
        if (key.keyString == keyString) {
            return key.name;
        }
    }
    return {};
}

// The key string of a name, or nullptr when no key has that name.
const std::string_view* keyStringNamed(std::string_view name) {
    for (const KeyName& key : keyNames) {
        if (key.name == name) {
            return &key.keyString;
        }
    }
    return nullptr;
}

// The help row that names a key, or -1.
int helpRowNaming(std::string_view name) {
    for (std::size_t row = 0; row < viewerKeyHelp.size(); ++row) {
        for (const std::string_view key : viewerKeyHelp[row].keys) {
            if (!key.empty() && key == name) {
                return static_cast<int>(row);
            }
        }
    }
    return -1;
}

// The key-table row that holds a key string, or -1.
int tableRowHolding(std::string_view keyString) {
    const auto table = keyTableKeys();
    for (std::size_t row = 0; row < table.size(); ++row) {
        for (const std::string_view key : table[row]) {
            if (!key.empty() && key == keyString) {
                return static_cast<int>(row);
            }
        }
    }
    return -1;
}

TEST(KeyHelp, EveryKeyOfTheKeyTableIsNamedInTheHelpRowOfTheOthersOfItsRow) {
    const auto table = keyTableKeys();
    for (std::size_t row = 0; row < table.size(); ++row) {
        int rowOfHelp = -1;
        for (const std::string_view key : table[row]) {
            if (key.empty() || key == startKey) {
                continue;
            }
            const std::string_view name = nameOf(key);
            ASSERT_FALSE(name.empty()) << "key-table row " << row + 1 << " holds an unnamed key";
            const int found = helpRowNaming(name);
            EXPECT_NE(found, -1) << name << " is not in the help";
            if (rowOfHelp == -1) {
                rowOfHelp = found;
            }
            EXPECT_EQ(found, rowOfHelp)
                << name << " stands apart from the rest of key-table row " << row + 1;
        }
    }
}

TEST(KeyHelp, EveryKeyThatTheHelpNamesDoesWhatItsRowSays) {
    for (const KeyHelpRow& row : viewerKeyHelp) {
        std::vector<int> tableRows;
        for (const std::string_view name : row.keys) {
            if (name.empty()) {
                continue;
            }
            const std::string_view* keyString = keyStringNamed(name);
            ASSERT_NE(keyString, nullptr)
                << "the help names a key that no key string has: " << name;
            const int tableRow = tableRowHolding(*keyString);
            if (tableRow == -1) {
                EXPECT_NE(
                    std::find(keysOutsideTheTable.begin(), keysOutsideTheTable.end(), *keyString),
                    keysOutsideTheTable.end())
                    << name << " is in no key-table row";
            }
            tableRows.push_back(tableRow);
        }
        ASSERT_FALSE(tableRows.empty()) << row.does;
        for (const int tableRow : tableRows) {
            EXPECT_EQ(tableRow, tableRows.front())
                << "the keys for \"" << row.does << "\" come from different key-table rows";
        }
    }
}

// The arguments of a troff request line: words, or phrases in double quotes.
std::vector<std::string> requestArguments(const std::string& line) {
    std::vector<std::string> arguments;
    std::size_t at = line.find(' ');
    while (at != std::string::npos && at < line.size()) {
        while (at < line.size() && line[at] == ' ') {
            ++at;
        }
        if (at == line.size()) {
            break;
        }
        const bool quoted = line[at] == '"';
        const std::size_t start = quoted ? at + 1 : at;
        const std::size_t end = line.find(quoted ? '"' : ' ', start);
        arguments.push_back(line.substr(start, end - start));
        at = end == std::string::npos ? end : end + 1;
    }
    return arguments;
}

// A name in the manual page's bold type as the user reads it.
std::string unescapeTroff(const std::string& text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\\' && at + 1 < text.size()) {
            ++at;
            plain += text[at] == 'e' ? '\\' : text[at];
        } else {
            plain += text[at];
        }
    }
    return plain;
}

// The bold names of a tagged paragraph's tag: all of .B, every other argument of .BR.
std::vector<std::string> boldNames(const std::string& tag) {
    const std::vector<std::string> arguments = requestArguments(tag);
    std::vector<std::string> names;
    if (tag.starts_with(".B ")) {
        std::string phrase;
        for (const std::string& argument : arguments) {
            phrase += (phrase.empty() ? "" : " ") + argument;
        }
        names.push_back(unescapeTroff(phrase));
    } else if (tag.starts_with(".BR ")) {
        for (std::size_t argument = 0; argument < arguments.size(); argument += 2) {
            names.push_back(unescapeTroff(arguments[argument]));
        }
    }
    return names;
}

struct ManualKeys {
    std::vector<std::vector<std::string>> viewer;
    std::vector<std::vector<std::string>> prompt;
};

// The tags of the KEYS section, before and after its subsection on the search prompt.
ManualKeys manualKeys(std::istream& page) {
    ManualKeys keys;
    std::vector<std::vector<std::string>>* part = nullptr;
    std::string line;
    bool tagFollows = false;
    while (std::getline(page, line)) {
        if (line.starts_with(".SH")) {
            part = line == ".SH KEYS" ? &keys.viewer : nullptr;
        } else if (part != nullptr && line.starts_with(".SS")) {
            part = &keys.prompt;
        } else if (part != nullptr && line == ".TP") {
            tagFollows = true;
        } else if (tagFollows) {
            part->push_back(boldNames(line));
            tagFollows = false;
        }
    }
    return keys;
}

std::vector<std::vector<std::string>> helpNames(std::span<const KeyHelpRow> rows) {
    std::vector<std::vector<std::string>> names;
    for (const KeyHelpRow& row : rows) {
        names.emplace_back();
        for (const std::string_view key : row.keys) {
            if (!key.empty()) {
                names.back().emplace_back(key);
            }
        }
    }
    return names;
}

TEST(KeyHelp, ManualPageNamesTheSameKeysInTheSameRows) {
    std::ifstream page(LECTERN_MANUAL_PAGE);
    ASSERT_TRUE(page.is_open()) << LECTERN_MANUAL_PAGE;
    const ManualKeys manual = manualKeys(page);
    EXPECT_EQ(manual.viewer, helpNames(viewerKeyHelp));
    EXPECT_EQ(manual.prompt, helpNames(promptKeyHelp));
}

TEST(KeyHelp, ManualTagsReadAsTheUserSeesThem) {
    const struct {
        std::string tag;
        std::vector<std::string> names;
    } cases[] = {
        {".B f", {"f"}},
        {".B Print Screen", {"Print Screen"}},
        {".BR \"Page Down\" \", \" Enter", {"Page Down", "Enter"}},
        {".BR \"Up arrow\" \", \" \\- \", \" 8", {"Up arrow", "-", "8"}},
        {".BR s \", \" / \", \" \\e", {"s", "/", "\\"}},
        {".BR F1 \", any other key\"", {"F1"}},
        {".I text", {}},
    };
    for (const auto& [tag, names] : cases) {
        EXPECT_EQ(boldNames(tag), names) << tag;
    }
}

} // namespace

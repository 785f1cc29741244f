// The key names that the manual page gives agree with the help that the key table gives.
#include "viewer/keyHelp.h"
#include "viewer/keyTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The arguments of a troff request line: words, or phrases in double quotes.
std::vector<std::string> requestArguments(const std::string& line) {
    std::vector<std::string> arguments;
    // Skips the request's own name; a line without a space has no arguments.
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
        // A quoted phrase ends at the next quote and a plain word at the next space. If neither
        // comes, end is npos and substr clips the oversized length to the rest of the line, as for
        // a last word such as Enter.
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
        // The escape \e stands for a backslash and others for the character itself, so \- becomes
        // -. A backslash at the very end has nothing to escape and is copied.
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
    // The space after the request keeps .BR out of this branch. All words of .B are bold, so they
    // form one name: .B Print Screen gives "Print Screen".
    if (tag.starts_with(".B ")) {
        std::string phrase;
        for (const std::string& argument : arguments) {
            phrase += (phrase.empty() ? "" : " ") + argument;
        }
        names.push_back(unescapeTroff(phrase));
    } else if (tag.starts_with(".BR ")) {
        // .BR alternates bold and roman, so even positions are names and odd ones the separators
        // between them.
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
    // Null outside the KEYS section, so tags elsewhere are passed over.
    std::vector<std::vector<std::string>>* part = nullptr;
    std::string line;
    bool tagFollows = false;
    while (std::getline(page, line)) {
        if (line.starts_with(".SH")) {
            part = line == ".SH KEYS" ? &keys.viewer : nullptr;
        } else if (part != nullptr && line.starts_with(".SS")) {
            // A subsection heading inside KEYS switches to the prompt's list; the next .SH ends
            // the collecting or starts it anew.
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
        // Added before its names, so a row with only empty keys still takes its place in the
        // comparison.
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
    // Stops here, since an unopened page would only show up as two empty lists.
    ASSERT_TRUE(page.is_open()) << LECTERN_MANUAL_PAGE;
    const ManualKeys manual = manualKeys(page);
    // Order counts, both of the rows and of the names within a row.
    EXPECT_EQ(manual.viewer, helpNames(viewerKeyHelp()));
    EXPECT_EQ(manual.prompt, helpNames(promptKeyHelp));
}

TEST(KeyHelp, ManualTagsReadAsTheUserSeesThem) {
    // The tag .BR s ", " / ", " \e has five arguments; numbers 0, 2 and 4 are the names s, / and a
    // backslash.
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

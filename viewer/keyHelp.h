#pragma once

#include <array>
#include <string_view>

// The keys as the user reads about them in --help and in the manual page: each row names the
// keys that do one thing, and says what they do. Letters are in lower case: each of them
// works in either case.
struct KeyHelpRow {
    // Unused slots are empty.
    std::array<std::string_view, 4> keys;
    std::string_view does;
};

// The keys of the search prompt on the bottom row.
inline constexpr std::array<KeyHelpRow, 4> promptKeyHelp{{
    {{"Left arrow", "Right arrow"}, "move the cursor in the field"},
    {{"Delete"}, "remove the character under the cursor"},
    {{"Backspace"}, "remove the character before the cursor"},
    {{"Enter", "Escape", "Tab"}, "search for the word; so does any other key"},
}};

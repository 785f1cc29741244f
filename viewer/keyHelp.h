#pragma once

#include <array>
#include <string_view>

// The keys as the user reads about them in --help and in the manual page: each row names the
// keys that do one thing, and says what they do.
struct KeyHelpRow {
    // Unused slots are empty.
    std::array<std::string_view, 4> keys;
    std::string_view does;
};

// The viewer's keys, letters in lower case: each of them works in either case.
inline constexpr std::array<KeyHelpRow, 12> viewerKeyHelp{{
    {{"Page Down", "Enter", "3", "Right arrow"}, "one page forward"},
    {{"Page Up", "9", "Left arrow"}, "one page back"},
    {{"Down arrow", "+", "2"}, "one line forward"},
    {{"Up arrow", "-", "8"}, "one line back"},
    {{"End", "1", "Ctrl+End", "Ctrl+Page Down"}, "to the last page, the order form"},
    {{"Home", "7"}, "to the first page"},
    {{"s", "/", "\\"}, "search for a word"},
    {{"n", "F3"}, "search again for the same word"},
    {{"f"}, "next text colour"},
    {{"b"}, "next background colour"},
    {{"x", "Escape"}, "clear the screen and leave"},
    {{"F1"}, "the help box; so does any other key"},
}};

// The keys of the search prompt on the bottom row.
inline constexpr std::array<KeyHelpRow, 4> promptKeyHelp{{
    {{"Left arrow", "Right arrow"}, "move the cursor in the field"},
    {{"Delete"}, "remove the character under the cursor"},
    {{"Backspace"}, "remove the character before the cursor"},
    {{"Enter", "Escape", "Tab"}, "search for the word; so does any other key"},
}};

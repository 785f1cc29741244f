#pragma once

#include <string>

namespace console {

// What the user's attention has just gone to.
enum class AttentionKind {
    // The page moved or was painted anew.
    page,
    // A search found its word.
    match,
    // A search did not find its word.
    notFound,
    // The search prompt waits for the word.
    prompt,
    helpBox,
    creditBox,
};

// Where on the screen the user's attention is and what they are to hear of it, for those who
// read the screen through a screen reader, which follows one place rather than the whole
// screen. Texts are in code page 437.
struct Attention {
    AttentionKind kind = AttentionKind::page;
    // The cell that the attention is on: the page's first row, the match, the start of the
    // not-found message, the prompt's cursor, a box's top left corner.
    int row = 1;
    int column = 1;
    // What the user is to hear: the page's first line, the line found, the not-found
    // message, the prompt's label, or a box's text without its frame, its paragraphs
    // separated by a line feed.
    std::string text{};
    // At the prompt, what its field holds, without its trailing spaces, and the place of the
    // cursor in it, from 0.
    std::string field{};
    int fieldCursor = 0;
    // After a page move or a search that found, the document lines that the page shows, how
    // many lines there are, and how far the page moved (down positive, 0 where it stayed);
    // all 0 otherwise.
    int firstLine = 0;
    int lastLine = 0;
    int lineCount = 0;
    int linesMoved = 0;
    friend bool operator==(const Attention&, const Attention&) = default;
};

} // namespace console

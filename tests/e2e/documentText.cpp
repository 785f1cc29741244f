/*
 * Runs lectern into a pipe, keeps the lines it wrote for the rest of the test process, and builds
 * from them the rows a screen should show. Widths are counted in UTF-8 characters, one column
 * each, not in bytes.
 */
#include "documentText.h"

#include "ptyHarness.h"

#include <stdexcept>

namespace e2e {

const std::vector<std::string>& documentLines() {
    static const std::vector<std::string> lines = [] {
        const PipedRun run = runPiped({});
        if (run.status != 0) {
            throw std::runtime_error("lectern did not write its document: " + run.errors);
        }
        std::vector<std::string> split;
        std::size_t start = 0;
        // Only text closed by a newline becomes a line: "a\nb\n" gives "a" and "b", with no empty
        // third.
        for (std::size_t end; (end = run.output.find('\n', start)) != std::string::npos;
             start = end + 1) {
            split.push_back(run.output.substr(start, end - start));
        }
        return split;
    }();
    return lines;
}

std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (const char byte : text) {
        // Every byte but the continuation bytes of UTF-8 begins a character.
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }
    return count;
}

std::string pageRow(int line) {
    const std::string& text = documentLines().at(static_cast<std::size_t>(line - 1));
    std::string row = " " + text;
    const std::size_t used = characterCount(row);
    // A line of 60 characters makes 61 with the leading space and gets 19 blanks; a row of 80 or
    // more is neither padded nor cut.
    return row + std::string(used < 80 ? 80 - used : 0, ' ');
}

std::string cellRange(const std::string& row, int first, int last) {
    std::string range;
    int column = 0;
    for (const char byte : row) {
        // Continuation bytes leave the column as it is, so a character is copied whole or not at
        // all.
        column += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        if (column >= first && column <= last) {
            range += byte;
        }
    }
    return range;
}

} // namespace e2e

/*
 * Builds UTF-8 text from code page 437 bytes, one character at a time through characterOf, so code
 * 0 becomes a space.
 */
#include "web/readText.h"

#include "codepage/utf8.h"

namespace readText {
namespace {

void appendCode(std::string& text, char code) {
    codepage::appendUtf8(text, characterOf(static_cast<std::uint8_t>(code)));
}

} // namespace

std::string utf8Of(std::string_view text) {
    std::string utf8;
    for (const char code : text) {
        if (code == '\n') {
            utf8 += '\n';
        } else {
            appendCode(utf8, code);
        }
    }
    return utf8;
}

std::string topRowsOf(const console::Screen& screen, int count) {
    std::string rows;
    for (int row = 1; row <= count; ++row) {
        std::string line;
        for (int column = 1; column <= console::columnCount; ++column) {
            appendCode(line, static_cast<char>(screen.at(row, column).code));
        }
        // A row of spaces alone leaves nothing: npos + 1 is 0.
        line.erase(line.find_last_not_of(' ') + 1);
        // The line feed goes between rows, so a blank row keeps its line: A, blank, B gives A, two
        // line feeds, B, with none at the end.
        if (row > 1) {
            rows += '\n';
        }
        rows += line;
    }
    return rows;
}

} // namespace readText

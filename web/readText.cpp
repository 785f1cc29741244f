#include "web/readText.h"

namespace readText {

std::u16string unicodeOf(std::string_view text) {
    std::u16string unicode;
    unicode.reserve(text.size());
    for (const char code : text) {
        unicode += code == '\n' ? u'\n' : characterOf(static_cast<std::uint8_t>(code));
    }
    return unicode;
}

std::u16string topRowsOf(const console::Screen& screen, int count) {
    std::u16string rows;
    for (int row = 1; row <= count; ++row) {
        std::u16string line;
        for (int column = 1; column <= console::columnCount; ++column) {
            line += characterOf(screen.at(row, column).code);
        }
        // A row of spaces alone leaves nothing: npos + 1 is 0.
        line.erase(line.find_last_not_of(u' ') + 1);
        if (row > 1) {
            rows += u'\n';
        }
        rows += line;
    }
    return rows;
}

} // namespace readText

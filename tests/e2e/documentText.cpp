#include "documentText.h"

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
    return row + std::string(used < 80 ? 80 - used : 0, ' ');
}

bool showsPage(const PtySession& session, int top, int foreground, int background) {
    const std::string foregrounds(80, "0123456789abcdef"[foreground]);
    const std::string backgrounds(80, "0123456789abcdef"[background]);
    for (int row = 1; row <= pageRows; ++row) {
        if (session.rowText(row, 1, 80) != pageRow(top + row - 1) ||
            session.rowForegrounds(row).substr(0, 80) != foregrounds ||
            session.rowBackgrounds(row).substr(0, 80) != backgrounds) {
            return false;
        }
    }
    return true;
}

bool screenIsBlank(const PtySession& session) {
    const std::string blank(static_cast<std::size_t>(session.columns()), ' ');
    for (int row = 1; row <= session.rows(); ++row) {
        if (session.rowText(row) != blank) {
            return false;
        }
    }
    return true;
}

} // namespace e2e

#include "codepage/cp437.h"
#include "codepage/utf8.h"
#include "document/documentTable.h"
#include "terminal/backend.h"
#include "terminal/localeCharset.h"
#include "viewer/keyHelp.h"
#include "viewer/runViewer.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::string_view usage = "usage: lectern [--help | --version]\n";

// What a key does stands in this column, after the names of the keys that do it: wide enough
// for one line a row, so that the whole help fits on a screen of 25 rows.
constexpr std::size_t doesColumn = 36;

std::string keyLines(std::span<const KeyHelpRow> rows) {
    std::string text;
    for (const KeyHelpRow& row : rows) {
        std::string names;
        for (const std::string_view key : row.keys) {
            if (!key.empty()) {
                names += (names.empty() ? "  " : ", ") + std::string(key);
            }
        }
        names.resize(std::max(doesColumn, names.size() + 2), ' ');
        text += names + std::string(row.does) + "\n";
    }
    return text;
}

std::string helpText() {
    return std::string(usage) +
           "Shows the built-in document on a 25x80 screen.\n"
           "\nkeys (letters in either case):\n" +
           keyLines(viewerKeyHelp) + "\nat the search prompt:\n" + keyLines(promptKeyHelp) +
           "\nWith its output not a terminal, lectern writes the document there instead.\n";
}

// The document as text, one line each, in UTF-8 where the locale is UTF-8.
std::string documentText(bool utf8) {
    DocumentTable document = storedDocument();
    decodeQuoteMarks(document);
    std::string text;
    for (int line = 1; line <= document.lineCount(); ++line) {
        for (const char code : document.line(line)) {
            if (utf8) {
                codepage::appendUtf8(text,
                                     codepage::cp437ToUnicode[static_cast<unsigned char>(code)]);
            } else {
                text += code;
            }
        }
        text += '\n';
    }
    return text;
}

// A reader that has gone away (a closed pipe) ends the run quietly; other failures are told.
int writeDocument() {
    std::signal(SIGPIPE, SIG_IGN);
    const std::string text = documentText(terminal::useLocaleCharset());
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
        std::fflush(stdout) == 0) {
        return 0;
    }
    if (errno != EPIPE) {
        std::perror("lectern: cannot write the document");
    }
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string_view argument = argv[1];
        if (argc == 2 && argument == "--help") {
            std::fputs(helpText().c_str(), stdout);
            return 0;
        }
        if (argc == 2 && argument == "--version") {
            std::printf("lectern %s\n", LECTERN_VERSION);
            return 0;
        }
        std::fprintf(stderr, "lectern: unknown argument \"%s\"\n%s", argv[1], usage.data());
        return 2;
    }
    if (!isatty(STDOUT_FILENO)) {
        return writeDocument();
    }
    const std::string problem = terminal::start();
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    runViewer();
}

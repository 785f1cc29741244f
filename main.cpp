#include "console/cp437.h"
#include "console/terminalBackend.h"
#include "console/terminalLocale.h"
#include "console/terminalUtf8.h"
#include "document/documentTable.h"
#include "viewer/runViewer.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::string_view usage = "usage: lectern [--help | --version]\n";

// The keys of the viewer, as the help screen names them.
constexpr std::string_view keyHelp =
    "Shows the built-in document on a 25x80 screen.\n"
    "\n"
    "keys:\n"
    "  Down, +, 2             one line forward\n"
    "  Up, -, 8               one line back\n"
    "  Page Down, Enter, Right, 3\n"
    "                         one page forward\n"
    "  Page Up, Left, 9       one page back\n"
    "  Home, 7                to the start\n"
    "  End, Ctrl+End, Ctrl+Page Down, 1\n"
    "                         to the end\n"
    "  S, /, \\                search for a word\n"
    "  N, F3                  search again\n"
    "  F                      next text colour\n"
    "  B                      next background colour\n"
    "  X, Escape              leave\n"
    "  any other key          help\n"
    "\n"
    "With its output not a terminal, lectern writes the document there instead.\n";

// The document as text, one line each, in UTF-8 where the locale is UTF-8.
std::string documentText(bool utf8) {
    DocumentTable document = storedDocument();
    decodeQuoteMarks(document);
    std::string text;
    for (int line = 1; line <= document::lineCount; ++line) {
        for (const char code : document.line(line)) {
            if (utf8) {
                terminal::appendUtf8(text, cp437ToUnicode[static_cast<unsigned char>(code)]);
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
            std::printf("%s\n%s", usage.data(), keyHelp.data());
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

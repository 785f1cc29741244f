#include "codepage/cp437.h"
#include "codepage/utf8.h"
#include "document/documentTable.h"
#include "terminal/backend.h"
#include "terminal/output/asciiGlyphs.h"
#include "terminal/session/localeCharset.h"
#include "viewer/keyHelp.h"
#include "viewer/keyTable.h"
#include "viewer/runViewer.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <getopt.h>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::string_view tryHelp = "Try 'lectern --help' for more information.\n";

// The values that getopt_long gives for the options without a short form.
constexpr int mouseOption = 256;
constexpr int noMouseOption = 257;
constexpr int screenReaderOption = 258;

// --help and --version end the run once they are read, as in GNU programs; getopt_long also
// takes a long option's unambiguous abbreviation and short options run together.
constexpr option longOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"mouse", no_argument, nullptr, mouseOption},
    {"no-mouse", no_argument, nullptr, noMouseOption},
    {"screen-reader", no_argument, nullptr, screenReaderOption},
    {nullptr, 0, nullptr, 0},
};

// What a key does stands in this column, after the names of the keys that do it: wide enough
// for one line a row.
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

// At most 24 lines, so that the help and the shell's next prompt fit a screen of 25 rows.
std::string helpText() {
    return "Usage: lectern [OPTION]...\n"
           "Shows the built-in document on a 25x80 screen; not on a terminal, prints it.\n"
           "  -h, --help / -V, --version  print this help or the version and exit\n"
           "      --mouse / --no-mouse  take the mouse (select with Shift) or leave it alone\n"
           "      --screen-reader  show the cursor on what changed, for a screen reader\n"
           "keys (letters in either case; the wheel and a click on a hint work too):\n" +
           keyLines(viewerKeyHelp()) + "at the search prompt:\n" + keyLines(promptKeyHelp) +
           "Report bugs to: " LECTERN_BUG_ADDRESS "\n";
}

std::string versionText() {
    return "lectern " LECTERN_VERSION "\n"
           "Copyright (c) 2026 the lectern developers\n"
           "License MIT: you are free to use, change and pass it on.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// The document as text, one line each: in UTF-8 where the locale is UTF-8, otherwise in the
// ASCII forms that a terminal outside UTF-8 shows.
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
                text += asciiGlyphs::cp437ToAscii[static_cast<unsigned char>(code)];
            }
        }
        text += '\n';
    }
    return text;
}

// Writes text to standard output, giving the exit status. A reader that has gone away (a
// closed pipe) ends the run quietly; other failures are told.
int writeOutput(const std::string& text, const char* what) {
    std::signal(SIGPIPE, SIG_IGN);
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
        std::fflush(stdout) == 0) {
        return 0;
    }
    if (errno != EPIPE) {
        std::fprintf(stderr, "lectern: cannot write %s: %s\n", what, std::strerror(errno));
    }
    return 1;
}

// The exit status where the command line ends the run before the document is shown. Any
// operand is refused, but only after every option has been read, as GNU programs do.
std::optional<int> readCommandLine(int argc, char** argv, terminal::Options& options) {
    // getopt_long names the program by argv[0] in its messages, whatever path started it.
    static char programName[] = "lectern";
    argv[0] = programName;
    for (int read; (read = getopt_long(argc, argv, "hV", longOptions, nullptr)) != -1;) {
        switch (read) {
        case 'h':
            return writeOutput(helpText(), "the help");
        case 'V':
            return writeOutput(versionText(), "the version");
        case mouseOption:
        case noMouseOption:
            options.reportMouse = read == mouseOption;
            break;
        case screenReaderOption:
            options.screenReader = true;
            break;
        default:
            // getopt_long has named the option that it could not take.
            std::fputs(tryHelp.data(), stderr);
            return 2;
        }
    }
    if (optind < argc) {
        std::fprintf(stderr, "lectern: extra operand '%s'\n%s", argv[optind], tryHelp.data());
        return 2;
    }
    return std::nullopt;
}

// GNU screen holds a lone Escape for as long as the program inside it has the mouse, and
// sends it only with the next key: there the mouse is left to the terminal unless asked for.
// Its windows have STY set.
bool insideGnuScreen() {
    const char* sty = std::getenv("STY");
    return sty != nullptr && *sty != '\0';
}

} // namespace

int main(int argc, char** argv) {
    terminal::Options options;
    options.reportMouse = !insideGnuScreen();
    if (const std::optional<int> status = readCommandLine(argc, argv, options)) {
        return *status;
    }
    if (!isatty(STDOUT_FILENO)) {
        return writeOutput(documentText(terminal::localeIsUtf8()), "the document");
    }
    const std::string problem = terminal::start(options);
    if (!problem.empty()) {
        std::fprintf(stderr, "lectern: %s\n", problem.c_str());
        return 1;
    }
    runViewer();
}

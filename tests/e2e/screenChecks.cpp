/*
 * Compares what the emulated terminal shows with what the document and the viewer's fixed bars
 * should look like, text and PC colours alike. Page checks go row by row through one helper, which
 * sets a span of cells against the same columns of a document line. Colours are compared as
 * strings with one hex digit per cell. The checks only read the session and answer yes or no at
 * once, so a test can poll them until the screen has caught up.
 */
#include "screenChecks.h"

#include "documentText.h"

namespace e2e {
namespace {

// Rows and columns count from 1 and both ends belong to the box, so it covers 33 columns.
constexpr int creditBoxTop = 20;
constexpr int creditBoxBottom = 22;
constexpr int creditBoxLeft = 25;
constexpr int creditBoxRight = 57;

// Columns first to last are inclusive, hence the + 1 in the length. Colour strings can be cut by
// byte offset, but text may hold multibyte characters, so it is cut by cell.
bool rowShows(const PtySession& session, int row, int first, int last, int line, int foreground,
              int background) {
    const std::size_t from = static_cast<std::size_t>(first - 1);
    const std::size_t length = static_cast<std::size_t>(last - first + 1);
    return session.rowText(row, first, last) == cellRange(pageRow(line), first, last) &&
           session.rowForegrounds(row).substr(from, length) ==
               colourRun(foreground, last - first + 1) &&
           session.rowBackgrounds(row).substr(from, length) ==
               colourRun(background, last - first + 1);
}

} // namespace

// Colour 7 gives '7' and 15 gives 'f'; the mask keeps the index within the 16 digits. A negative
// length would turn into a huge size in the cast.
std::string colourRun(int colour, int length) {
    return std::string(static_cast<std::size_t>(length), "0123456789abcdef"[colour & 15]);
}

bool showsPage(const PtySession& session, int top, int foreground, int background) {
    for (int row = 1; row <= pageRows; ++row) {
        if (!rowShows(session, row, 1, 80, top + row - 1, foreground, background)) {
            return false;
        }
    }
    return true;
}

bool showsFirstPageAroundCreditBox(const PtySession& session) {
    for (int row = 1; row <= pageRows; ++row) {
        const bool besideBox = row >= creditBoxTop && row <= creditBoxBottom;
        // True on a mismatch. Beside the box only columns 1 to 24 and 58 to 80 are compared.
        if (besideBox ? !rowShows(session, row, 1, creditBoxLeft - 1, row, 7, 1) ||
                            !rowShows(session, row, creditBoxRight + 1, 80, row, 7, 1)
                      : !rowShows(session, row, 1, 80, row, 7, 1)) {
            return false;
        }
    }
    return true;
}

std::string hintBarRow24() {
    const std::string gap(7, ' ');
    return " [F1]=Help" + gap + "Search" + gap + "Next" + gap + "Foreground" + gap + "Background" +
           gap + "eXit ";
}

// The arrows take several bytes but one cell each, so the row fills 80 cells with more than 80
// bytes.
std::string hintBarRow25() {
    const std::string gap(10, ' ');
    return " [↑]" + gap + "[↓]" + gap + "[PgDn]" + gap + "[PgUp]" + gap + "[Home]" + gap + "[End]";
}

std::string hintBarRow24Foregrounds() {
    std::string colours = colourRun(7, 80);
    // Columns of H, S, N, F, B and X in the row 24 text; they must move with its gaps.
    for (const int column : {7, 18, 31, 42, 59, 77}) {
        colours[static_cast<std::size_t>(column - 1)] = 'f';
    }
    return colours;
}

bool showsHintBar(const PtySession& session) {
    // The PC screen's 80 columns, on a terminal of any width.
    const auto pcColumns = [](const std::string& colours) { return colours.substr(0, 80); };
    return session.rowText(24, 1, 80) == hintBarRow24() &&
           session.rowText(25, 1, 80) == hintBarRow25() &&
           pcColumns(session.rowForegrounds(24)) == hintBarRow24Foregrounds() &&
           pcColumns(session.rowForegrounds(25)) == colourRun(7, 80) &&
           pcColumns(session.rowBackgrounds(24)) == colourRun(0, 80) &&
           pcColumns(session.rowBackgrounds(25)) == colourRun(0, 80);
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

bool showsHelpBox(const PtySession& session) {
    std::string top = "\u2554";
    // With its two corners the edge spans 71 cells, columns 5 to 75.
    for (int i = 0; i < 69; ++i) {
        top += "\u2550";
    }
    return session.rowText(12, 5, 75) == top + "\u2557" &&
           session.rowText(13).find("The keys that will allow you") != std::string::npos;
}

bool showsSearchPrompt(const PtySession& session) {
    return session.rowText(25).starts_with("Enter word to be searched for:");
}

std::string searchField(const PtySession& session) {
    std::string text = session.rowText(25, 33, 79);
    // In a blank field nothing is found, and npos + 1 wraps to 0, so the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool showsAgain(const PtySession& session, const ScreenSnapshot& before) {
    if (session.rows() != before.rows) {
        return false;
    }
    for (int row = 1; row <= before.rows; ++row) {
        if (session.rowText(row) != pty::textOf(before.row(row)) ||
            session.rowForegrounds(row) != pty::foregroundsOf(before.row(row)) ||
            session.rowBackgrounds(row) != pty::backgroundsOf(before.row(row))) {
            return false;
        }
    }
    return true;
}

} // namespace e2e

#include "console/console.h"
#include "console/pcKeys.h"
#include "fuzz/cellLooks.h"
#include "fuzz/fuzzedEntries.h"
#include "fuzz/invariant.h"
#include "pty/emulatedScreen.h"
#include "terminal/output/capabilities.h"
#include "terminal/output/shownRows.h"
#include "terminal/session/session.h"
#include "terminal/shownScreen.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Drives random changes of the screen model through the console's operations, encodes a
// frame after each and feeds it to a terminal emulator, which must then show every cell
// that the program wrote as the model holds it, every other cell as the last clear left it,
// and a visible cursor where the model has it. The terminal is started, redrawn and drawn
// ahead on by the terminal backend's own session and shown screen. Each case starts from
// what a real terminal may hold: text and attributes of an earlier program, the cursor
// anywhere, the character sets in any state that the entry can bring back, any size from
// 80x25 up, and the tty's translation of line feeds on or off. Resizes reach sizes too small
// for the screen, and 24 rows, on which the last row shows one of the model's last two.

namespace {

using console::Cell;
using console::columnCount;
using console::rowCount;
using terminal::Capability;
using terminal::ColourMode;
using terminal::TerminalCapabilities;

constexpr int cellCount = rowCount * columnCount;

// The input byte by byte; zeros once it has run out.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : bytesLeft(data), end(data + size) {}
    bool empty() const { return bytesLeft >= end; }
    std::uint8_t take() { return bytesLeft < end ? *bytesLeft++ : 0; }
    int between(int low, int high) { return low + take() % (high - low + 1); }
    std::string bytes(std::size_t length) {
        std::string taken;
        for (std::size_t index = 0; index < length; ++index) {
            taken += static_cast<char>(take());
        }
        return taken;
    }

  private:
    const std::uint8_t* bytesLeft;
    const std::uint8_t* end;
};

// What an earlier program may have left in the terminal's attributes and character sets.
constexpr std::array<std::string_view, 12> foundAttributes{
    "\x1b[0m", "\x1b[1m",     "\x1b[4m",        "\x1b[7m",  "\x1b[5m",   "\x1b[3m",
    "\x1b[9m", "\x1b[31;42m", "\x1b[38;5;200m", "\x1b[95m", "\x1b[104m", "\x1b[48;2;10;200;30m",
};
constexpr std::array<std::string_view, 6> foundCharacterSets{
    "\x1b(0", "\x1b(B", "\x1b)0", "\x1b)B", "\x0e", "\x0f",
};

// The program's side: what the terminal backend does with the model, and what the program
// has written, so that the emulator's screen can be judged.
struct Run {
    std::size_t entry = 0;
    TerminalCapabilities capabilities;
    std::unique_ptr<pty::EmulatedScreen> terminal;
    std::unique_ptr<terminal::Session> session;
    std::unique_ptr<terminal::ShownScreen> shown;
    std::string lastFrame;
    // Cells that the program has written since the terminal was last cleared: these must
    // show the model, and the others blanks in the default colours.
    std::bitset<cellCount> owned;
    // The character sets of the terminal, followed through every byte it is sent.
    fuzzedEntries::CharacterSets sets;
    bool drawsLines = false;
};

Run* run = nullptr;

void feed(std::string_view bytes) {
    run->terminal->feed(bytes);
    run->sets = fuzzedEntries::afterBytes(run->sets, bytes);
}

constexpr std::string_view powerOnSets = "\x1b(B\x1b)B\x0f";

// A cursor move, as an earlier program sends it, to anywhere on the terminal.
std::string cursorTo(const pty::EmulatedScreen& terminal, Input& input) {
    const int row = input.between(1, terminal.rows());
    return "\x1b[" + std::to_string(row) + ";" +
           std::to_string(input.between(1, terminal.columns())) + "H";
}

// Fills the emulator with text of an earlier program, leaves its attributes and character
// sets as that program might and puts the cursor anywhere. Character sets that the entry
// cannot bring back are set back to the power-on state instead.
void fillAsFound(Input& input) {
    const pty::EmulatedScreen& terminal = *run->terminal;
    std::string bytes;
    for (int chunk = input.between(0, 12); chunk > 0; --chunk) {
        bytes += cursorTo(terminal, input);
        bytes += foundAttributes[input.take() % foundAttributes.size()];
        for (int length = input.between(0, 90); length > 0; --length) {
            bytes += static_cast<char>(input.between(32, 126));
        }
    }
    fuzzedEntries::CharacterSets sets;
    std::string setBytes;
    for (int change = input.between(0, 4); change > 0; --change) {
        const std::string_view step = foundCharacterSets[input.take() % foundCharacterSets.size()];
        setBytes += step;
        sets = fuzzedEntries::afterBytes(sets, step);
    }
    if (!fuzzedEntries::entryCanRecover(sets, run->drawsLines)) {
        setBytes = powerOnSets;
    }
    bytes += setBytes;
    bytes += foundAttributes[input.take() % foundAttributes.size()];
    bytes += input.take() % 2 == 0 ? "\x1b[?25l" : "\x1b[?25h";
    bytes += cursorTo(terminal, input);
    feed(bytes);
}

void ownWrite(int row, int column, std::size_t length) {
    for (std::size_t index = 0; index < length; ++index) {
        if (column > columnCount) {
            column = 1;
            if (row == rowCount) {
                run->owned.set();
                return;
            }
            ++row;
        }
        run->owned.set(static_cast<std::size_t>((row - 1) * columnCount + column - 1));
        ++column;
    }
}

console::Input pollInput() {
    return KeyString{};
}

std::string clockText() {
    return "12:00:00";
}

void screenCleared() {
    run->shown->cleared();
    run->owned.reset();
}

void endProgram(int) {}

void noteWrite(int row, int column, std::string_view text) {
    run->shown->noteWritten(row, column, text.size());
    ownWrite(row, column, text.size());
}

void noteScroll() {
    run->shown->noteScrolled();
    run->owned.set();
}

void frame();

// As the terminal backend draws ahead: once the frame so far has gone out, with no key
// coming meanwhile.
void drawAhead(std::span<const std::string_view> keys, const console::FrameOfKey& frameOf) {
    frame();
    run->shown->drawAhead(console::screen(), keys, frameOf, [] { return true; });
}

constexpr console::Backend backend{pollInput, clockText,  screenCleared, endProgram,
                                   noteWrite, noteScroll, drawAhead};

// The whole screen drawn again at the terminal's size, or a notice while it is too small.
void redrawAll() {
    run->shown->redraw(run->terminal->columns(), run->terminal->rows());
    run->owned.set();
}

// The backend's start and resume: the terminal's modes turned on, and a redraw.
void startProgram() {
    run->shown->send(run->session->enter());
    redrawAll();
}

// The bytes with every control character spelt out, for a report.
std::string visible(std::string_view bytes) {
    std::string shown;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 32 || code == 127) {
            shown +=
                code == 27 ? std::string("\\E") : std::string("^") + static_cast<char>(code ^ 64);
        } else {
            shown += byte;
        }
    }
    return shown;
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n%s, colour mode %d, %s, %dx%d; the last frame:\n%s\n", what.c_str(),
                 fuzzedEntries::names[run->entry], static_cast<int>(run->capabilities.colourMode),
                 run->capabilities.utf8 ? "UTF-8" : "not UTF-8", run->terminal->columns(),
                 run->terminal->rows(), visible(run->lastFrame).c_str());
    require(false, "the emulator does not show the model");
    std::abort();
}

// Whether the program has written the model's cell since the last clear.
bool ownedCell(int row, int column) {
    return run->owned.test(static_cast<std::size_t>((row - 1) * columnCount + column - 1));
}

void checkScreen() {
    const pty::EmulatedScreen& terminal = *run->terminal;
    const console::Screen& screen = console::screen();
    const int rowsShown = std::min(terminal.rows(), rowCount);
    for (int row = 1; row <= terminal.rows(); ++row) {
        // The last row of a terminal one row short shows either of the model's last two
        // rows, and a cell of it is the program's where either is.
        const int modelRow = terminal::modelRowShown(screen, row, rowsShown);
        for (int column = 1; column <= terminal.columns(); ++column) {
            const pty::SnapshotCell shown = terminal.cell(row, column);
            const bool inModel = row <= rowCount && column <= columnCount;
            const auto where = [row, column] {
                return " at row " + std::to_string(row) + ", column " + std::to_string(column);
            };
            const bool owned =
                inModel && (ownedCell(row, column) || (rowsShown < rowCount && row == rowsShown &&
                                                       ownedCell(rowCount, column)));
            if (owned) {
                const cellLooks::Look look =
                    cellLooks::lookOf(screen.at(modelRow, column), run->capabilities);
                if (!cellLooks::shows(shown, look)) {
                    fail("expected " + cellLooks::describe(look) + ", shown " +
                         cellLooks::describe(shown) + where());
                }
            } else if (row > rowCount || column <= columnCount) {
                // Cells past column 80 of the model's rows go unchecked: a scroll or an erase
                // may reach them.
                if (!cellLooks::shows(shown, cellLooks::clearedLook())) {
                    fail("expected a cleared cell, shown " + cellLooks::describe(shown) + where());
                }
            }
        }
    }
    const bool canHide = !run->capabilities[Capability::hideCursor].empty();
    if (screen.cursorVisible) {
        const std::pair<int, int> expected{std::min(screen.cursorRow, rowsShown),
                                           std::min(screen.cursorColumn, columnCount)};
        if (terminal.cursor() != expected) {
            fail("cursor at " + std::to_string(terminal.cursor().first) + "," +
                 std::to_string(terminal.cursor().second) + ", expected " +
                 std::to_string(expected.first) + "," + std::to_string(expected.second));
        }
        require(!canHide || terminal.cursorVisible(), "the cursor is hidden");
    } else {
        require(!canHide || !terminal.cursorVisible(), "the cursor is shown");
    }
}

// Sends what the backend has gathered and the frame of the model, then judges the screen.
// The same model again must send nothing.
void frame() {
    terminal::ShownScreen& shown = *run->shown;
    run->lastFrame = shown.frame(console::screen());
    feed(run->lastFrame);
    shown.written();
    if (shown.tooSmall()) {
        return;
    }
    checkScreen();
    require(shown.frame(console::screen()).empty(), "an unchanged model sent bytes");
}

struct Position {
    int row;
    int column;
};

Position positionFrom(Input& input) {
    const int row = input.between(1, rowCount);
    return {row, input.between(1, columnCount)};
}

void setColours(Input& input) {
    const int foreground = input.take();
    console::setColours(foreground, input.take());
}

// Writes cells of a row through the console, one run of colours at a time.
void writeCells(int row, int from, const std::vector<Cell>& cells) {
    std::size_t start = 0;
    while (start < cells.size()) {
        std::size_t end = start;
        std::string text;
        while (end < cells.size() && cells[end].foreground == cells[start].foreground &&
               cells[end].background == cells[start].background) {
            text += static_cast<char>(cells[end].code);
            ++end;
        }
        console::setColours(cells[start].foreground, cells[start].background);
        console::locate(row, from + static_cast<int>(start));
        console::writeText(text);
        start = end;
    }
}

std::vector<Cell> rowOf(const console::Screen& screen, int row) {
    const auto begin = screen.cells.begin() + (row - 1) * columnCount;
    return {begin, begin + columnCount};
}

// A row as the page view writes it: a space, a line of text, code 0 to the end.
std::vector<Cell> pageRow(Input& input, int foreground, int background) {
    std::string text = " ";
    const std::uint8_t kind = input.take();
    for (int length = (kind & 1) != 0 ? input.between(0, 78) : 0; length > 0; --length) {
        // Mostly a few letters and spaces, so that rows come back and look alike.
        const std::uint8_t byte = input.take();
        text += (kind & 2) != 0 ? static_cast<char>(byte) : " abe"[byte % 4];
    }
    text.resize(columnCount, '\0');
    std::vector<Cell> cells;
    for (const char code : text) {
        cells.push_back(Cell{static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(foreground),
                             static_cast<std::uint8_t>(background)});
    }
    return cells;
}

struct Band {
    int top;
    int bottom;
};

Band bandFrom(Input& input) {
    const int top = input.between(1, rowCount);
    return {top, input.between(top, rowCount)};
}

// The band's rows moved by shift rows, up for a positive shift, and new rows where they
// come in, as the page view draws a move by line or by page.
void shiftBand(Input& input) {
    const Band band = bandFrom(input);
    const int height = band.bottom - band.top + 1;
    const int shift = input.between(-height, height);
    const int foreground = input.take() % 16;
    const int background = input.take() % 8;
    const console::Screen before = console::screen();
    for (int row = band.top; row <= band.bottom; ++row) {
        const int from = row + shift;
        writeCells(row, 1,
                   from >= band.top && from <= band.bottom
                       ? rowOf(before, from)
                       : pageRow(input, foreground, background));
    }
}

// The band's rows again in other colours, as a change of the page's colours draws them.
void recolourBand(Input& input) {
    const Band band = bandFrom(input);
    const auto foreground = static_cast<std::uint8_t>(input.take() % 16);
    const auto background = static_cast<std::uint8_t>(input.take() % 8);
    for (int row = band.top; row <= band.bottom; ++row) {
        std::vector<Cell> cells = rowOf(console::screen(), row);
        for (Cell& cell : cells) {
            cell.foreground = foreground;
            cell.background = background;
        }
        writeCells(row, 1, cells);
    }
}

// A box of double lines, its inside blank, line breaks taking it from row to row.
void drawBox(Input& input, console::Screen& saved) {
    saved = console::screen();
    const int top = input.between(1, rowCount - 1);
    const int bottom = input.between(top + 1, rowCount);
    const int left = input.between(1, columnCount - 1);
    const int right = input.between(left + 1, columnCount);
    setColours(input);
    const auto inner = static_cast<std::size_t>(right - left - 1);
    for (int row = top; row <= bottom; ++row) {
        const bool edge = row == top || row == bottom;
        std::string text(1, edge ? (row == top ? '\xc9' : '\xc8') : '\xba');
        text.append(inner, edge ? '\xcd' : ' ');
        text += edge ? (row == top ? '\xbb' : '\xbc') : '\xba';
        console::locate(row, left);
        if (row < bottom && right == columnCount && input.take() % 2 == 0) {
            console::writeLine(text);
        } else {
            console::writeText(text);
        }
    }
}

// The rows that a box covered, drawn again from the screen before it.
void removeBox(Input& input, const console::Screen& saved) {
    const Band band = bandFrom(input);
    for (int row = band.top; row <= band.bottom; ++row) {
        writeCells(row, 1, rowOf(saved, row));
    }
}

// What another program writes while the viewer is stopped.
void writeForeign(Input& input) {
    std::string bytes;
    for (int chunk = input.between(0, 6); chunk > 0; --chunk) {
        bytes += foundAttributes[input.take() % foundAttributes.size()];
        bytes += foundCharacterSets[input.take() % foundCharacterSets.size()];
        const Position position = positionFrom(input);
        bytes +=
            "\x1b[" + std::to_string(position.row) + ";" + std::to_string(position.column) + "H";
        for (int length = input.between(0, 20); length > 0; --length) {
            bytes += static_cast<char>(input.between(32, 126));
        }
    }
    if (!fuzzedEntries::entryCanRecover(fuzzedEntries::afterBytes(run->sets, bytes),
                                        run->drawsLines)) {
        bytes += powerOnSets;
    }
    feed(bytes);
}

enum class Step : std::uint8_t {
    colours,
    locate,
    locateShowing,
    text,
    line,
    shift,
    rowEdit,
    recolour,
    box,
    boxRemoved,
    // The steps before this one draw, as the viewer draws a key's frame, and may be drawn
    // ahead.
    drawAhead,
    clear,
    resize,
    resume,
    count,
};

void drawAheadAndTake(Input& input, console::Screen& saved);

void takeStep(Step step, Input& input, console::Screen& saved) {
    switch (step) {
    case Step::colours:
        setColours(input);
        break;
    case Step::locate: {
        const Position position = positionFrom(input);
        console::locate(position.row, position.column);
        break;
    }
    case Step::locateShowing: {
        const Position position = positionFrom(input);
        console::locate(position.row, position.column, input.take() % 2);
        break;
    }
    case Step::text:
        console::writeText(input.bytes(input.between(0, 100)));
        break;
    case Step::line:
        console::writeLine(input.bytes(input.between(0, 30)));
        break;
    case Step::shift:
        shiftBand(input);
        break;
    case Step::rowEdit: {
        const Position position = positionFrom(input);
        console::locate(position.row, position.column);
        setColours(input);
        console::writeText(input.bytes(input.between(1, 8)));
        break;
    }
    case Step::recolour:
        recolourBand(input);
        break;
    case Step::box:
        drawBox(input, saved);
        break;
    case Step::boxRemoved:
        removeBox(input, saved);
        break;
    case Step::drawAhead:
        drawAheadAndTake(input, saved);
        break;
    case Step::clear:
        console::runCommand("cls");
        break;
    case Step::resize: {
        const int rows = input.between(20, 40);
        run->terminal->resize(rows, input.between(70, 110));
        redrawAll();
        break;
    }
    case Step::resume:
        writeForeign(input);
        startProgram();
        break;
    case Step::count:
        break;
    }
}

// A drawing step drawn ahead, as the viewer draws the frame of a key before the key comes,
// and then taken: the frame drafted for it goes out as the key comes, after which the
// emulator must show the step's screen and the step's own frame must send nothing more; and
// drawing ahead must have changed nothing that later frames rest on.
void drawAheadAndTake(Input& input, console::Screen& saved) {
    const auto step = static_cast<Step>(input.take() % static_cast<int>(Step::drawAhead));
    const Input replay = input;
    const console::Screen savedBefore = saved;
    constexpr std::array keys{pcKeys::pageDown};
    console::drawAhead(keys, [&](const KeyString&) { takeStep(step, input, saved); });
    input = replay;
    saved = savedBefore;
    const std::string* sent = run->shown->draftFor(KeyString(keys[0]));
    const std::string drafted = sent != nullptr ? *sent : std::string();
    feed(drafted);
    run->shown->inputTaken();
    takeStep(step, input, saved);
    frame();
    if (sent != nullptr && !run->lastFrame.empty()) {
        std::fprintf(stderr, "drawn ahead: %s\nthen sent:   %s\n", visible(drafted).c_str(),
                     visible(run->lastFrame).c_str());
        require(false, "the frame drawn ahead left something of its step to send");
    }
}

// The capabilities of each entry in each glyph mode, read once.
const TerminalCapabilities& capabilitiesOf(std::size_t entry, bool utf8) {
    static std::array<std::array<std::unique_ptr<TerminalCapabilities>, 2>,
                      fuzzedEntries::names.size()>
        read;
    std::unique_ptr<TerminalCapabilities>& kept = read[entry][utf8 ? 1 : 0];
    if (!kept) {
        fuzzedEntries::use(entry);
        kept = std::make_unique<TerminalCapabilities>(
            terminal::readCapabilities(utf8, terminal::ColourSettings{}));
    }
    return *kept;
}

// Whether the emulator reads the entry's direct colours: it misreads the colon form with an
// empty colour space, 38:2::r:g:b, that foot's entry gives.
bool emulatorReadsDirectColours(const TerminalCapabilities& capabilities) {
    return capabilities[Capability::rgbForeground].find("::") == std::string::npos;
}

// The colour modes that the entry can be drawn in: its own, eight colours where it has
// ANSI colours, the PC palette exactly where the emulator reads it, and none.
ColourMode colourModeFor(const TerminalCapabilities& capabilities, std::uint8_t choice) {
    const bool ansi = !capabilities[Capability::foreground].empty();
    switch (choice % 4) {
    case 1:
        return ansi ? ColourMode::eight : ColourMode::none;
    case 2:
        return emulatorReadsDirectColours(capabilities) ? ColourMode::direct
                                                        : capabilities.colourMode;
    case 3:
        return ColourMode::none;
    default:
        return capabilities.colourMode;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The session's terminal and output: a pipe that is never read, since the terminal is
    // never put back here, and whose settings cannot be changed.
    static const std::array<int, 2> nowhere = [] {
        std::array<int, 2> ends{-1, -1};
        require(pipe2(ends.data(), O_CLOEXEC) == 0, "no pipe for the session");
        return ends;
    }();
    Input input(data, size);
    const std::size_t entry = input.take() % fuzzedEntries::names.size();
    const std::uint8_t modes = input.take();
    const bool utf8 = (modes & 1) != 0;
    const bool translatesNewLines = (modes & 2) != 0;
    fuzzedEntries::use(entry);

    Run state;
    run = &state;
    state.entry = entry;
    state.capabilities = capabilitiesOf(entry, utf8);
    state.capabilities.colourMode = colourModeFor(state.capabilities, modes >> 2);
    const int rows = input.between(rowCount, 40);
    state.terminal = std::make_unique<pty::EmulatedScreen>(
        rows, input.between(columnCount, 110), pty::BoldColours::asSent, nullptr,
        pty::FeedSettings{utf8, translatesNewLines});
    state.capabilities.height = state.terminal->rows();
    state.session = std::make_unique<terminal::Session>(
        nowhere[0], nowhere[1], termios{}, terminal::modesTurnedOn(state.capabilities, true));
    state.shown =
        std::make_unique<terminal::ShownScreen>(state.capabilities, state.session->restoreList());
    state.drawsLines = !utf8 && state.capabilities.alternateGlyphs[0xc4] != 0;
    fillAsFound(input);

    console::screen() = console::Screen{};
    console::installBackend(backend);
    startProgram();
    console::Screen saved;
    for (int step = 0; step < 200 && !input.empty(); ++step) {
        const std::uint8_t control = input.take();
        takeStep(static_cast<Step>(input.take() % static_cast<int>(Step::count)), input, saved);
        // Several changes may go into one frame, as the viewer makes them between two keys.
        if ((control & 1) == 0) {
            frame();
        }
    }
    frame();
    run = nullptr;
    return 0;
}

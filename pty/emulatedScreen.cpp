#include "pty/emulatedScreen.h"

#include "codepage/utf8.h"

#include <vterm.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace pty {
namespace {

CellColour cellColour(const VTermColor& colour) {
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
        return {};
    }
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
        return {CellColour::Kind::indexed, colour.indexed.idx};
    }
    return {CellColour::Kind::rgb, 0, colour.rgb.red, colour.rgb.green, colour.rgb.blue};
}

CellAttributes cellAttributes(const VTermScreenCellAttrs& attributes) {
    return {
        attributes.bold != 0,
        static_cast<std::uint8_t>(attributes.underline),
        attributes.italic != 0,
        attributes.blink != 0,
        attributes.reverse != 0,
        attributes.strike != 0,
        static_cast<std::uint8_t>(attributes.font),
        attributes.dwl != 0,
        static_cast<std::uint8_t>(attributes.dhl),
    };
}

void sendReply(const char* bytes, std::size_t length, void* reply) {
    const auto& send = *static_cast<const EmulatedScreen::Reply*>(reply);
    if (send) {
        send(std::string_view(bytes, length));
    }
}

int noteProperty(VTermProp property, VTermValue* value, void* modesNoted) {
    auto& modes = *static_cast<EmulatedScreen::Modes*>(modesNoted);
    switch (property) {
    case VTERM_PROP_CURSORVISIBLE:
        modes.cursorShown = value->boolean != 0;
        break;
    case VTERM_PROP_MOUSE:
        modes.mouse = value->number;
        break;
    case VTERM_PROP_ALTSCREEN:
        modes.alternateScreen = value->boolean != 0;
        break;
    default:
        break;
    }
    return 1;
}

constexpr std::string_view privateModeIntroducer = "\x1b[?";

bool isModeParameterByte(char byte) {
    return (byte >= '0' && byte <= '9') || byte == ';';
}

// libvterm takes only the first mode of a DEC private mode sequence with several, such as
// xterm's ESC [ ? 1006 ; 1000 h, where terminals take every one: each mode goes to it as a
// sequence of its own. Gives what to feed, and keeps in held the start of a sequence that
// the bytes end in.
std::string withModesApart(std::string_view bytes, std::string& held) {
    std::string input = std::exchange(held, {});
    input += bytes;
    std::string fed;
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t start = input.find(privateModeIntroducer, at);
        if (start == std::string::npos) {
            // An Escape or ESC [ at the very end may begin a mode sequence.
            std::size_t end = input.size();
            if (input.ends_with("\x1b[")) {
                end -= 2;
            } else if (input.ends_with("\x1b")) {
                end -= 1;
            }
            fed.append(input, at, end - at);
            held = input.substr(end);
            break;
        }
        fed.append(input, at, start - at);
        std::size_t end = start + privateModeIntroducer.size();
        while (end < input.size() && isModeParameterByte(input[end])) {
            ++end;
        }
        if (end == input.size()) {
            held = input.substr(start);
            break;
        }
        const char finalByte = input[end];
        const std::string_view parameters(input.data() + start + privateModeIntroducer.size(),
                                          end - start - privateModeIntroducer.size());
        if ((finalByte == 'h' || finalByte == 'l') && parameters.find(';') != std::string::npos) {
            for (std::size_t from = 0; from <= parameters.size();) {
                const std::size_t to = std::min(parameters.find(';', from), parameters.size());
                fed.append(privateModeIntroducer).append(parameters.substr(from, to - from));
                fed += finalByte;
                from = to + 1;
            }
        } else {
            fed.append(input, start, end + 1 - start);
        }
        at = end + 1;
    }
    return fed;
}

std::string withReturnsBeforeLineFeeds(std::string_view bytes) {
    std::string sent;
    sent.reserve(bytes.size() + 16);
    for (const char byte : bytes) {
        if (byte == '\n') {
            sent += '\r';
        }
        sent += byte;
    }
    return sent;
}

void appendOutput(const char* bytes, std::size_t length, void* captured) {
    static_cast<std::string*>(captured)->append(bytes, length);
}

const VTermScreenCallbacks screenCallbacks{
    nullptr, nullptr, nullptr, noteProperty, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

EmulatedScreen::EmulatedScreen(int rows, int columns, BoldColours boldColours, Reply replyTo,
                               FeedSettings feedSettings)
    : rowCount(rows), columnCount(columns), reply(std::move(replyTo)),
      newLinesTranslated(feedSettings.newLinesTranslated), terminal(vterm_new(rows, columns)),
      screen(vterm_obtain_screen(terminal)) {
    vterm_set_utf8(terminal, feedSettings.utf8 ? 1 : 0);
    vterm_output_set_callback(terminal, sendReply, &reply);
    vterm_screen_set_callbacks(screen, &screenCallbacks, &modes);
    vterm_screen_enable_altscreen(screen, 1);
    vterm_state_set_bold_highbright(vterm_obtain_state(terminal),
                                    boldColours == BoldColours::bright ? 1 : 0);
    vterm_screen_reset(screen, 1);
}

EmulatedScreen::~EmulatedScreen() {
    vterm_free(terminal);
}

void EmulatedScreen::feed(std::string_view bytes) {
    const std::string fed =
        withModesApart(newLinesTranslated ? withReturnsBeforeLineFeeds(bytes) : std::string(bytes),
                       heldModeSequence);
    // libvterm decodes a write's text onto its stack, four bytes a character: megabytes of
    // output read at once, as from a program that outpaces a loaded machine's reader, would
    // overflow it. It keeps a sequence cut between two writes until the rest comes.
    constexpr std::size_t longestWrite = 1 << 14;
    for (std::size_t at = 0; at < fed.size(); at += longestWrite) {
        vterm_input_write(terminal, fed.data() + at, std::min(longestWrite, fed.size() - at));
    }
}

void EmulatedScreen::resize(int newRows, int newColumns) {
    vterm_set_size(terminal, newRows, newColumns);
    rowCount = newRows;
    columnCount = newColumns;
}

void EmulatedScreen::press(VTermKey key) {
    vterm_keyboard_key(terminal, key, VTERM_MOD_NONE);
}

void EmulatedScreen::mouseButton(int row, int column, int button, bool pressed) {
    // libvterm reports the mouse whether or not the program has asked; a terminal does not.
    if (!reportsMouse()) {
        return;
    }
    vterm_mouse_move(terminal, row - 1, column - 1, VTERM_MOD_NONE);
    vterm_mouse_button(terminal, button, pressed, VTERM_MOD_NONE);
}

void EmulatedScreen::startPaste() {
    vterm_keyboard_start_paste(terminal);
}

void EmulatedScreen::endPaste() {
    vterm_keyboard_end_paste(terminal);
}

bool EmulatedScreen::bracketsPastes() {
    // A paste started and ended at once, with what the terminal sends for it kept here
    // rather than sent to the program.
    std::string sent;
    vterm_output_set_callback(terminal, appendOutput, &sent);
    vterm_keyboard_start_paste(terminal);
    vterm_keyboard_end_paste(terminal);
    vterm_output_set_callback(terminal, sendReply, &reply);
    return !sent.empty();
}

SnapshotCell EmulatedScreen::cell(int row, int column) const {
    VTermScreenCell shown{};
    vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &shown);
    SnapshotCell cell;
    // The characters end at the first 0; what follows it is not defined.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && shown.chars[i] != 0; ++i) {
        codepage::appendUtf8(cell.glyph, shown.chars[i]);
    }
    cell.width = shown.width;
    cell.attributes = cellAttributes(shown.attrs);
    cell.foreground = cellColour(shown.fg);
    cell.background = cellColour(shown.bg);
    return cell;
}

std::vector<SnapshotCell> EmulatedScreen::cells(int row, int first, int last) const {
    std::vector<SnapshotCell> cells;
    for (int column = first; column <= last; ++column) {
        cells.push_back(cell(row, column));
    }
    return cells;
}

ScreenSnapshot EmulatedScreen::snapshot() const {
    ScreenSnapshot snapshot;
    snapshot.rows = rowCount;
    snapshot.columns = columnCount;
    snapshot.cells.reserve(static_cast<std::size_t>(rowCount * columnCount));
    for (int row = 1; row <= rowCount; ++row) {
        for (int column = 1; column <= columnCount; ++column) {
            snapshot.cells.push_back(cell(row, column));
        }
    }
    snapshot.cursorVisible = modes.cursorShown;
    if (modes.cursorShown) {
        std::tie(snapshot.cursorRow, snapshot.cursorColumn) = cursor();
    }
    return snapshot;
}

std::pair<int, int> EmulatedScreen::cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(terminal), &position);
    return {position.row + 1, position.col + 1};
}

bool EmulatedScreen::penIsDefault() const {
    VTermState* state = vterm_obtain_state(terminal);
    VTermValue value{};
    for (const VTermAttr attribute : {VTERM_ATTR_BOLD, VTERM_ATTR_UNDERLINE, VTERM_ATTR_ITALIC,
                                      VTERM_ATTR_BLINK, VTERM_ATTR_REVERSE}) {
        vterm_state_get_penattr(state, attribute, &value);
        // Underline is a number, the others flags: zero is off for all of them.
        if (value.number != 0) {
            return false;
        }
    }
    VTermValue foregroundValue{};
    VTermValue backgroundValue{};
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &foregroundValue);
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &backgroundValue);
    return VTERM_COLOR_IS_DEFAULT_FG(&foregroundValue.color) &&
           VTERM_COLOR_IS_DEFAULT_BG(&backgroundValue.color);
}

bool EmulatedScreen::scrollsWholeScreen() {
    // Marks on the first and the last row; only a scroll of every row takes the first off the
    // screen and brings the last one up.
    const std::string last = std::to_string(rowCount);
    feed("\x1b[1;1HT\x1b[" + last + ";1HB\n");
    return cell(1, 1).glyph != "T" && cell(rowCount - 1, 1).glyph == "B";
}

bool EmulatedScreen::wrapsAtRightMargin() {
    // A mark at the start of row 2 that only a wrapped "b" replaces.
    feed("\x1b[2;1HX\x1b[1;" + std::to_string(columnCount) + "Hab");
    return cell(2, 1).glyph == "b";
}

} // namespace pty

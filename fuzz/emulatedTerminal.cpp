/*
 * Runs a libvterm terminal that takes bytes and lets its screen be read back. What feed passes on
 * changes libvterm's own screen, which cell and cursor query afresh at each call. The cursor's
 * visibility instead arrives through a callback and is kept in the object.
 */
#include "fuzz/emulatedTerminal.h"

#include <string>

EmulatedTerminal::EmulatedTerminal(int rows, int columns, bool utf8, bool translatesNewLines)
    : rowCount(rows), columnCount(columns), newLinesTranslated(translatesNewLines),
      terminal(vterm_new(rows, columns)), screen(vterm_obtain_screen(terminal)) {
    vterm_set_utf8(terminal, utf8 ? 1 : 0);
    callbacks.settermprop = setProperty;
    // libvterm keeps both pointers, so the callback table and this object must stay in place while
    // the terminal lives.
    vterm_screen_set_callbacks(screen, &callbacks, this);
    // The encoding must be set by now, as the reset picks the default character sets by it.
    vterm_screen_reset(screen, 1);
}

EmulatedTerminal::~EmulatedTerminal() {
    vterm_free(terminal);
}

int EmulatedTerminal::setProperty(VTermProp property, VTermValue* value, void* terminal) {
    if (property == VTERM_PROP_CURSORVISIBLE) {
        static_cast<EmulatedTerminal*>(terminal)->cursorShown = value->boolean != 0;
    }
    return 1;
}

void EmulatedTerminal::feed(std::string_view bytes) {
    if (!newLinesTranslated) {
        vterm_input_write(terminal, bytes.data(), bytes.size());
        return;
    }
    std::string sent;
    sent.reserve(bytes.size() + 16);
    for (const char byte : bytes) {
        if (byte == '\n') {
            // Three bytes, a, line feed, b, thus go out as four.
            sent += '\r';
        }
        sent += byte;
    }
    vterm_input_write(terminal, sent.data(), sent.size());
}

void EmulatedTerminal::resize(int newRows, int newColumns) {
    rowCount = newRows;
    columnCount = newColumns;
    vterm_set_size(terminal, newRows, newColumns);
}

VTermScreenCell EmulatedTerminal::cell(int row, int column) const {
    VTermScreenCell shown{};
    vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &shown);
    return shown;
}

std::pair<int, int> EmulatedTerminal::cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(terminal), &position);
    return {position.row + 1, position.col + 1};
}

#pragma once

// Before term.h, whose macros take names that this header uses.
#include <vterm.h>

#include <string_view>
#include <utility>

// A terminal emulator that frames are fed to, as a pseudo-terminal would pass them on: with
// the tty's output processing turning each line feed into a return and a line feed, or not.
class EmulatedTerminal {
  public:
    EmulatedTerminal(int rows, int columns, bool utf8, bool translatesNewLines);
    ~EmulatedTerminal();
    EmulatedTerminal(const EmulatedTerminal&) = delete;
    EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

    void feed(std::string_view bytes);
    void resize(int newRows, int newColumns);

    int rows() const { return rowCount; }
    int columns() const { return columnCount; }
    // Rows and columns count from 1.
    VTermScreenCell cell(int row, int column) const;
    bool cursorVisible() const { return cursorShown; }
    std::pair<int, int> cursor() const;

  private:
    static int setProperty(VTermProp property, VTermValue* value, void* terminal);

    int rowCount;
    int columnCount;
    bool newLinesTranslated;
    bool cursorShown = true;
    VTerm* terminal;
    VTermScreen* screen;
    VTermScreenCallbacks callbacks{};
};

#include "console/console.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace console {
namespace {

Screen model;
const Backend* active = nullptr;
// An input that pollKey took from the backend and that is not a key, for pollInput.
Input held;
// While the frames of keys are drawn ahead.
bool drawingAhead = false;

// Writes count codes in one pair of colours.
void putCells(Cell* cells, const char* codes, std::size_t count, std::uint8_t foreground,
              std::uint8_t background) {
    for (std::size_t index = 0; index < count; ++index) {
        cells[index] = Cell{static_cast<std::uint8_t>(codes[index]), foreground, background};
    }
}

void scrollUp() {
    std::copy(model.cells.begin() + columnCount, model.cells.end(), model.cells.begin());
    const Cell blank{32, static_cast<std::uint8_t>(model.foreground),
                     static_cast<std::uint8_t>(model.background)};
    std::fill(model.cells.end() - columnCount, model.cells.end(), blank);
    if (active->noteScroll) {
        active->noteScroll();
    }
}

// Moves the cursor to the start of the next row, scrolling when it leaves the screen.
void newLine() {
    model.cursorColumn = 1;
    if (model.cursorRow == rowCount) {
        scrollUp();
    } else {
        ++model.cursorRow;
    }
}

// "cls" clears the screen in the default colours and shows the cursor at the top left.
void clearScreen() {
    model.cells.fill(Cell{});
    model.foreground = 7;
    model.background = 0;
    model.cursorRow = 1;
    model.cursorColumn = 1;
    model.cursorVisible = true;
    active->screenCleared();
}

struct Command {
    std::string_view line;
    void (*run)();
};

// The command interpreter's stand-in knows only the commands that the viewer runs. It
// starts no process, so nothing in the environment can choose what is run.
constexpr std::array commands{
    Command{"cls", clearScreen},
};

} // namespace

void installBackend(const Backend& backend) {
    active = &backend;
    held = KeyString{};
    drawingAhead = false;
}

Screen& screen() {
    return model;
}

void setColours(int foreground, int background) {
    model.foreground = foreground & 15;
    model.background = background & 7;
}

void setColours(int foreground, int background, int border) {
    setColours(foreground, background);
    model.border = border & 15;
}

void locate(int row, int column) {
    model.cursorRow = std::clamp(row, 1, rowCount);
    model.cursorColumn = std::clamp(column, 1, columnCount);
}

void locate(int row, int column, int visible) {
    locate(row, column);
    model.cursorVisible = visible != 0;
}

void writeText(std::string_view text) {
    if (active->noteWrite) {
        active->noteWrite(model.cursorRow, model.cursorColumn, text);
    }
    const auto foreground = static_cast<std::uint8_t>(model.foreground);
    const auto background = static_cast<std::uint8_t>(model.background);
    // A row at a time: a further code past column 80 goes on at the start of the next row.
    while (!text.empty()) {
        if (model.cursorColumn > columnCount) {
            newLine();
        }
        const std::size_t count =
            std::min(text.size(), static_cast<std::size_t>(columnCount + 1 - model.cursorColumn));
        putCells(&model.at(model.cursorRow, model.cursorColumn), text.data(), count, foreground,
                 background);
        model.cursorColumn += static_cast<int>(count);
        text.remove_prefix(count);
    }
}

void writeLine(std::string_view text) {
    writeText(text);
    newLine();
}

Input pollInput() {
    if (!isNothing(held)) {
        return std::exchange(held, KeyString{});
    }
    return active->pollInput();
}

KeyString pollKey() {
    Input input = pollInput();
    if (KeyString* key = std::get_if<KeyString>(&input)) {
        return std::move(*key);
    }
    held = std::move(input);
    return {};
}

std::string clockText() {
    return active->clockText();
}

void drawAhead(std::span<const std::string_view> keys,
               const std::function<void(const KeyString& key)>& draw) {
    if (active->drawAhead == nullptr || !isNothing(held)) {
        return;
    }
    drawingAhead = true;
    active->drawAhead(keys, [&draw](const KeyString& key) {
        const Screen shown = model;
        draw(key);
        return std::exchange(model, shown);
    });
    drawingAhead = false;
}

void noteAttention(const Attention& attention) {
    if (active->noteAttention != nullptr && !drawingAhead) {
        active->noteAttention(attention);
    }
}

void runCommand(std::string_view line) {
    for (const Command& command : commands) {
        if (command.line == line) {
            command.run();
        }
    }
}

void endProgram(int status) {
    active->endProgram(status);
}

} // namespace console

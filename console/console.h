#pragma once

#include "console/attention.h"
#include "console/input.h"
#include "console/keyString.h"
#include "console/screen.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

// The text console that the viewer draws on: a model of the PC screen that every drawing
// operation writes into, and a backend that shows the model and supplies keys and time.
namespace console {

// What a key would leave on the screen, drawn on a copy of the model.
using FrameOfKey = std::function<Screen(const KeyString& key)>;

// What a backend provides. The terminal backend mirrors the screen to a real terminal;
// the test backend scripts the inputs and the clock.
struct Backend {
    // The next input, at once; an empty key when nothing waits. The backend shows the
    // screen first.
    Input (*pollInput)();
    // The time of day as "hh:mm:ss".
    std::string (*clockText)();
    // The screen model has just been cleared by "cls".
    void (*screenCleared)();
    void (*endProgram)(int status);
    // Told of every writeText before it lands; may be null.
    void (*noteWrite)(int row, int column, std::string_view text);
    // Told when the screen has scrolled up by a row, by a write or a line break past the
    // bottom row; may be null.
    void (*noteScroll)();
    // Drawing ahead, as drawAhead below: having shown the screen, the backend takes the frame
    // of each key in turn for as long as no input comes, to show it the moment its key does.
    // Null where the backend draws nothing ahead.
    void (*drawAhead)(std::span<const std::string_view> keys, const FrameOfKey& frameOf);
    // Told where the user's attention goes, as noteAttention below; may be null.
    void (*noteAttention)(const Attention& attention) = nullptr;
};

void installBackend(const Backend& backend);

// The model itself, for backends and tests.
Screen& screen();

void setColours(int foreground, int background);
void setColours(int foreground, int background, int border);
void locate(int row, int column);
void locate(int row, int column, int visible);
void writeText(std::string_view text);
void writeLine(std::string_view text);
// The next input, at once: a key, a paste or a mouse action; an empty key when nothing
// waits.
Input pollInput();
// The next key, at once; empty when nothing waits, and also when a paste or a mouse action
// comes first: that input is kept, in its place, for the next pollInput.
KeyString pollKey();
std::string clockText();
// Drawing ahead: while the viewer would wait, it may draw what the keys that are likely to
// come next would show, so that the backend can show that at once when one comes. draw
// draws as ever what the key would show; the screen is put back after each key. Nothing is
// drawn where the backend draws nothing ahead or an input waits already.
void drawAhead(std::span<const std::string_view> keys,
               const std::function<void(const KeyString& key)>& draw);
// Tells the backend where the user's attention has gone, for a screen reader. What is drawn
// ahead is not yet seen, so nothing is told of it.
void noteAttention(const Attention& attention);
void runCommand(std::string_view line);
void endProgram(int status);

} // namespace console

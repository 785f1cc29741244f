#pragma once

#include "console/attention.h"
#include "console/input.h"
#include "console/keyString.h"
#include "console/screen.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A console backend for tests: keys, pastes and mouse actions come from a script, the clock
// is fixed, every write is logged and the end of the program is recorded instead of carried
// out.
namespace testBackend {

// Installs the backend with a fresh screen (spaces in 7 on 0), an empty script, no writes
// logged and the clock at "12:00:00".
void install();

// Adds a batch of inputs that wait together: polls hand them out one by one and then find
// nothing once before the next batch arrives. A script that has run out answers every poll
// with Escape, so that every run of the viewer comes to an end.
void queueInputs(std::vector<console::Input> batch);
// The same for a batch of keys alone.
void queueKeys(const std::vector<KeyString>& batch);

void setClock(std::string text);

// Called with every input that a poll hands out, the empty answers included, before the
// caller sees it: a place to check the screen each time the program waits for input.
// install() removes it.
void observePolls(std::function<void(const console::Input& input)> observer);

// Drawing ahead, which the backend declines until this is called; install() declines it again
// and forgets what was drawn. Every frame drawn ahead is kept with its key, in order.
void acceptDrawingAhead();
struct FrameAhead {
    KeyString key;
    console::Screen screen;
};
const std::vector<FrameAhead>& framesAhead();

struct Write {
    int row;
    int column;
    std::string text;
    friend bool operator==(const Write&, const Write&) = default;
};
const std::vector<Write>& writes();
void clearWrites();
// Every attention that the viewer told of since install(), in order.
const std::vector<console::Attention>& attentions();
// How often the screen has scrolled up by a row since install().
std::size_t scrolls();

// The status that endProgram was given, if it was called.
std::optional<int> exitStatus();
// How many inputs were still scripted and unread.
std::size_t keysLeft();

// A row of the screen: its codes, and its colours as one hex digit a cell.
std::string rowText(int row);
std::string rowForegrounds(int row);
std::string rowBackgrounds(int row);

} // namespace testBackend

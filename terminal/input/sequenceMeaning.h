#pragma once

#include "terminal/input/controlSequence.h"
#include "terminal/input/inputEvent.h"
#include "terminal/input/terminalKey.h"

#include <variant>

namespace terminal {

// ESC [ 200 ~, which opens a bracketed paste.
struct PasteStart {};

// What a whole control sequence stands for: nothing that the decoder knows, a key, a mouse
// report or the start of a paste.
using SequenceMeaning = std::variant<std::monostate, TerminalKey, MouseReport, PasteStart>;

SequenceMeaning meaningOf(const ControlSequence& sequence);

} // namespace terminal

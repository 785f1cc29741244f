// The terminal program's screens for a series of keys, which the web edition's tests compare
// with the page's:
//
//     terminalScreens LECTERN KEY...
//
// runs LECTERN in a pseudo-terminal of 80x25, presses each KEY in turn, as xterm sends it,
// and prints a JSON array of screens: the first complete screen, then the screen after each
// key. A KEY is a KeyboardEvent.key name (PageDown, F1, Enter, ...), Control+End or
// Control+PageDown, one character to type, in UTF-8, "Paste:TEXT", or a mouse action on a
// cell: "Click:ROW,COLUMN", "WheelUp:ROW,COLUMN" or "WheelDown:ROW,COLUMN". Each screen is {"rows",
// "foregrounds", "backgrounds", "cursor"}: the rows' text in UTF-8, their PC colours a hex digit a
// cell, and the cursor's row and column, or null while it is hidden.
#include "pty/ptySession.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

// The output of one key may come in several reads; this long without a byte ends the screen.
constexpr std::chrono::milliseconds quietTime{200};

struct NamedKey {
    std::string_view name;
    VTermKey key;
};

constexpr std::array namedKeys{
    NamedKey{"Enter", VTERM_KEY_ENTER},
    NamedKey{"Tab", VTERM_KEY_TAB},
    NamedKey{"Backspace", VTERM_KEY_BACKSPACE},
    NamedKey{"Escape", VTERM_KEY_ESCAPE},
    NamedKey{"ArrowUp", VTERM_KEY_UP},
    NamedKey{"ArrowDown", VTERM_KEY_DOWN},
    NamedKey{"ArrowLeft", VTERM_KEY_LEFT},
    NamedKey{"ArrowRight", VTERM_KEY_RIGHT},
    NamedKey{"Insert", VTERM_KEY_INS},
    NamedKey{"Delete", VTERM_KEY_DEL},
    NamedKey{"Home", VTERM_KEY_HOME},
    NamedKey{"End", VTERM_KEY_END},
    NamedKey{"PageUp", VTERM_KEY_PAGEUP},
    NamedKey{"PageDown", VTERM_KEY_PAGEDOWN},
    NamedKey{"F1", static_cast<VTermKey>(VTERM_KEY_FUNCTION(1))},
    NamedKey{"F3", static_cast<VTermKey>(VTERM_KEY_FUNCTION(3))},
};

struct TypedKey {
    std::string_view name;
    std::string_view bytes;
};

// Keys with a modifier, which the emulator's key function does not take, in xterm's bytes.
constexpr std::array modifiedKeys{
    TypedKey{"Control+End", "\x1b[1;5F"},
    TypedKey{"Control+PageDown", "\x1b[6;5~"},
};

bool isOneCharacter(std::string_view name) {
    const auto starts = std::count_if(name.begin(), name.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xc0) != 0x80;
    });
    return starts == 1;
}

struct MouseForm {
    std::string_view prefix;
    int button;
};

// Mouse actions over a cell, "Click:ROW,COLUMN" and the like: the emulator's buttons count
// from 1 for the left, 4 and 5 are the wheel away from the user and towards.
constexpr std::array mouseForms{
    MouseForm{"Click:", 1},
    MouseForm{"WheelUp:", 4},
    MouseForm{"WheelDown:", 5},
};

constexpr std::string_view pastePrefix = "Paste:";

bool mouse(pty::Session& session, std::string_view name) {
    for (const MouseForm& form : mouseForms) {
        int row = 0;
        int column = 0;
        if (name.starts_with(form.prefix) &&
            std::sscanf(std::string(name.substr(form.prefix.size())).c_str(), "%d,%d", &row,
                        &column) == 2) {
            session.click(row, column, form.button);
            return true;
        }
    }
    return false;
}

// Sends the key, paste or mouse action; false for a name that is none of them and more than a
// character.
bool press(pty::Session& session, std::string_view name) {
    if (name.starts_with(pastePrefix)) {
        session.paste(name.substr(pastePrefix.size()));
        return true;
    }
    if (mouse(session, name)) {
        return true;
    }
    for (const NamedKey& key : namedKeys) {
        if (key.name == name) {
            session.press(key.key);
            return true;
        }
    }
    for (const TypedKey& key : modifiedKeys) {
        if (key.name == name) {
            session.send(key.bytes);
            return true;
        }
    }
    if (isOneCharacter(name)) {
        session.send(name);
        return true;
    }
    return false;
}

// Waits until the screen differs from before or the program has ended, then until the output
// has been quiet for a while. A key that changes nothing just waits out the quiet.
void waitForScreen(pty::Session& session, const pty::ScreenSnapshot& before) {
    session.waitFor([&] { return session.snapshot() != before; }, quietTime * 5);
    std::size_t bytes = session.bytesShown();
    Clock::time_point lastChange = Clock::now();
    session.waitFor([&] {
        if (session.bytesShown() != bytes) {
            bytes = session.bytesShown();
            lastChange = Clock::now();
        }
        return Clock::now() - lastChange >= quietTime;
    });
}

std::string jsonString(std::string_view text) {
    std::string json = "\"";
    for (const char byte : text) {
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += byte;
        } else if (static_cast<unsigned char>(byte) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        } else {
            json += byte;
        }
    }
    return json + "\"";
}

// Built by appending, since g++ -O3 warns falsely of overlapping copies in a literal + string.
void appendRows(std::string& json, const pty::ScreenSnapshot& screen,
                std::string (*of)(std::span<const pty::SnapshotCell>)) {
    json += '[';
    for (int row = 1; row <= screen.rows; ++row) {
        if (row > 1) {
            json += ", ";
        }
        json += jsonString(of(screen.row(row)));
    }
    json += ']';
}

void appendScreen(std::string& json, const pty::ScreenSnapshot& screen) {
    json += "{\"rows\": ";
    appendRows(json, screen, pty::textOf);
    json += ", \"foregrounds\": ";
    appendRows(json, screen, pty::foregroundsOf);
    json += ", \"backgrounds\": ";
    appendRows(json, screen, pty::backgroundsOf);
    json += ", \"cursor\": ";
    if (screen.cursorVisible) {
        json += '[';
        json += std::to_string(screen.cursorRow);
        json += ", ";
        json += std::to_string(screen.cursorColumn);
        json += ']';
    } else {
        json += "null";
    }
    json += '}';
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: terminalScreens LECTERN KEY...\n");
        return 2;
    }
    pty::Session session({}, argv[1]);
    waitForScreen(session, pty::blankScreen(session.rows(), session.columns()));
    std::string json = "[";
    appendScreen(json, session.snapshot());
    for (int argument = 2; argument < argc; ++argument) {
        const pty::ScreenSnapshot before = session.snapshot();
        if (!press(session, argv[argument])) {
            std::fprintf(stderr, "terminalScreens: no such key: %s\n", argv[argument]);
            return 2;
        }
        waitForScreen(session, before);
        json += ",\n";
        appendScreen(json, session.snapshot());
    }
    std::printf("%s]\n", json.c_str());
    return 0;
}

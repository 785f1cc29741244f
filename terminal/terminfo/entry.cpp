#include "terminal/terminfo/entry.h"

#include <algorithm>
#include <string_view>
#include <term.h>

namespace terminal::terminfo {
namespace {

// The built-in entry in use, where TERM's own could not be loaded.
const BuiltInEntry* loadedBuiltIn = nullptr;

// The command that works on any host that ships the usual entries, for a refusal to end on.
constexpr std::string_view whatWorks =
    "Set TERM to a terminal type whose terminfo entry is installed, for example:\n"
    "  TERM=xterm-256color lectern";

std::string refusal(std::string_view why) {
    return std::string(why) + "\n" + std::string(whatWorks);
}

bool canMoveTheCursor() {
    return !stringCapability("cup").empty();
}

} // namespace

Loaded loadEntry(const char* term, int fd) {
    loadedBuiltIn = nullptr;
    if (term == nullptr || *term == '\0') {
        return {refusal("TERM is not set, so the type of the terminal is not known."), nullptr};
    }
    // One description at a time: one loaded before, as a test loads several, goes first.
    if (cur_term != nullptr) {
        del_curterm(cur_term);
    }
    int error = 0;
    if (setupterm(term, fd, &error) != 0) {
        loadedBuiltIn = builtInEntryFor(term);
        if (loadedBuiltIn == nullptr) {
            return {refusal("no terminfo entry describes the terminal type \"" + std::string(term) +
                            "\"."),
                    nullptr};
        }
        return {{}, loadedBuiltIn};
    }
    if (!canMoveTheCursor()) {
        return {refusal("a terminal of type \"" + std::string(term) + "\" cannot move the cursor."),
                nullptr};
    }
    return {};
}

std::string stringCapability(const char* name) {
    if (loadedBuiltIn != nullptr) {
        const auto& strings = loadedBuiltIn->strings;
        const auto row =
            std::find_if(strings.begin(), strings.end(),
                         [&](const StringCapability& held) { return held.name == name; });
        return row == strings.end() ? std::string() : std::string(row->value);
    }
    if (cur_term == nullptr) {
        return {};
    }
    const char* value = tigetstr(name);
    // tigetstr answers (char*)-1 for a name that is not a string capability.
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
        return {};
    }
    return value;
}

int numberCapability(const char* name) {
    if (loadedBuiltIn != nullptr) {
        // The entries' own size, as setupterm gives it where the kernel knows none.
        const std::string_view wanted(name);
        if (wanted == "cols" || wanted == "lines") {
            return wanted == "cols" ? 80 : 24;
        }
        return wanted == "colors" ? loadedBuiltIn->colours : -1;
    }
    return cur_term == nullptr ? -1 : std::max(tigetnum(name), -1);
}

bool flagCapability(const char* name) {
    if (loadedBuiltIn != nullptr) {
        return std::string_view(name) == "bce" && loadedBuiltIn->backgroundColourErase;
    }
    return cur_term != nullptr && tigetflag(name) > 0;
}

std::string builtInEntryNotice(const char* term, const BuiltInEntry& builtIn) {
    return "lectern: no terminfo entry for \"" + std::string(term) + "\" is installed here, so\n" +
           "lectern drew with its own description of " + std::string(builtIn.name) + ".\n" +
           "To install the real entry, run this where the terminal runs:\n" + "  infocmp -x " +
           std::string(term) + " | ssh THIS-HOST tic -x -\n" +
           "or install Debian's ncurses-term (or kitty-terminfo, foot-terminfo) here.\n";
}

} // namespace terminal::terminfo

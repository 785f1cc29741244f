#include "terminal/session/localeCharset.h"

#include <cstdlib>

namespace terminal {

bool namesUtf8(std::string_view locale) {
    // language_territory.charset@modifier
    const std::size_t dot = locale.find('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    const std::string_view charset = locale.substr(dot + 1, locale.find('@', dot) - dot - 1);
    std::string_view::size_type matched = 0;
    constexpr std::string_view utf8 = "utf8";
    for (const char c : charset) {
        if (c == '-') {
            continue;
        }
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (matched == utf8.size() || lower != utf8[matched]) {
            return false;
        }
        ++matched;
    }
    return matched == utf8.size();
}

// The name is read, not the locale loaded: nothing else in the program depends on the
// locale, and loading its character set maps a file of some hundred kilobytes and reads the
// locale aliases and the converter cache before the first frame, for this one answer.
bool localeIsUtf8() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* name = std::getenv(variable);
        if (name != nullptr && *name != '\0') {
            return namesUtf8(name);
        }
    }
    return false;
}

} // namespace terminal

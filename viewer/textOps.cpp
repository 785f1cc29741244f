/*
 * Folds, trims and searches text bytewise; findPosition compares exactly, so callers fold both
 * sides first.
 */
#include "viewer/textOps.h"

std::string lowerCase(std::string_view text) {
    std::string lowered(text);
    for (char& byte : lowered) {
        byte = lowerCase(byte);
    }
    return lowered;
}

std::string trimTrailingSpaces(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return std::string(last == std::string_view::npos ? std::string_view{}
                                                      : text.substr(0, last + 1));
}

int findPosition(std::string_view text, std::string_view pattern) {
    // find would place an empty pattern at index 0 even here, giving 1 instead of 0.
    if (text.empty()) {
        return 0;
    }
    const auto found = text.find(pattern);
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

/*
 * Walks the program's output one byte at a time through a small state machine. State and collected
 * bytes live in members, so a sequence begun in one call can finish in the next; its final byte
 * then decides whether the application flag changes.
 */
#include "bench/cursorKeyMode.h"

namespace bench {
namespace {

constexpr char escape = '\x1b';

bool isFinalByte(char c) {
    // Digits, ';', '?' and '!' lie below 0x40, so they are collected instead of ending the
    // sequence.
    return c >= 0x40 && c <= 0x7e;
}

// True when the ';'-separated parameters of a private mode sequence hold mode 1.
bool namesModeOne(std::string_view parameters) {
    while (!parameters.empty()) {
        // For "1049;1" this compares "1049", then "1". At the last parameter separator is npos,
        // and substr takes all that remains.
        const std::size_t separator = parameters.find(';');
        if (parameters.substr(0, separator) == "1") {
            return true;
        }
        if (separator == std::string_view::npos) {
            break;
        }
        parameters.remove_prefix(separator + 1);
    }
    return false;
}

} // namespace

void CursorKeyMode::scan(std::string_view output) {
    for (const char c : output) {
        switch (state_) {
        case State::ground:
            if (c == escape) {
                state_ = State::escape;
            }
            break;
        case State::escape:
            if (c == '[') {
                collected_.clear();
                state_ = State::controlSequence;
            } else if (c == 'c') {
                application_ = false;
                state_ = State::ground;
            } else {
                // A repeated escape may itself open a sequence, so it keeps the state.
                state_ = c == escape ? State::escape : State::ground;
            }
            break;
        case State::controlSequence:
            if (isFinalByte(c)) {
                finishControlSequence(c);
                state_ = State::ground;
            } else if (c == escape) {
                state_ = State::escape;
            } else {
                collected_ += c;
            }
            break;
        }
    }
}

void CursorKeyMode::finishControlSequence(char final) {
    if (final == 'p' && collected_ == "!") {
        application_ = false;
        return;
    }
    // The emptiness test has to precede the look at the first byte.
    if ((final != 'h' && final != 'l') || collected_.empty() || collected_[0] != '?') {
        return;
    }
    if (namesModeOne(std::string_view(collected_).substr(1))) {
        application_ = final == 'h';
    }
}

} // namespace bench

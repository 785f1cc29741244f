/*
 * Runs each input byte through a state machine that finds CSI sequences and overwrites a final
 * byte in place, so the length never changes. The state and the count of due continuation bytes
 * outlast a call, so a sequence may be split between reads. Bytes must therefore arrive in order,
 * each once.
 */
#include "console/csiGuard.h"

#include <string_view>

namespace {

constexpr unsigned char escape = 0x1b;
constexpr unsigned char eightBitCsi = 0x9b;
constexpr std::string_view misreadFinals = "ABCDEFHPQRSZ";

// The continuation bytes that a UTF-8 lead byte announces.
int continuationsAfter(unsigned char lead) {
    if (lead >= 0xf0 && lead < 0xf8) {
        return 3;
    }
    if (lead >= 0xe0) {
        return lead < 0xf0 ? 2 : 0;
    }
    return lead >= 0xc0 ? 1 : 0;
}

} // namespace

void CsiGuard::protect(std::string& bytes) {
    for (char& byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        switch (state) {
        case State::text:
            // In UTF-8, U+015B is 0xC5 0x9B: its second byte is consumed here, before the test for
            // an eight-bit CSI.
            if (utf8 && continuations > 0 && code >= 0x80 && code < 0xc0) {
                --continuations;
                break;
            }
            continuations = utf8 ? continuationsAfter(code) : 0;
            if (code == escape) {
                state = State::escape;
            } else if (code == eightBitCsi) {
                state = State::sequenceStart;
            }
            break;
        case State::escape:
            state = code == '['      ? State::sequenceStart
                    : code == escape ? State::escape
                                     : State::text;
            break;
        case State::sequenceStart:
            if (code >= 0x3c && code <= 0x3f) {
                state = State::foldedSequence;
                break;
            }
            // The first byte may already be the final one, as in ESC [ A, so it is examined below
            // too.
            state = State::sequence;
            [[fallthrough]];
        case State::sequence:
        case State::foldedSequence:
            // As the library reads it: everything up to the first byte from 0x40 to 0x7f
            // belongs to the sequence.
            if (code >= 0x40 && code < 0x80) {
                // ESC [ ? A becomes ESC [ ? @, while a plain ESC [ A stays a cursor key.
                if (state == State::foldedSequence &&
                    misreadFinals.find(byte) != std::string_view::npos) {
                    byte = '@';
                }
                state = State::text;
            } else if (code >= 0x20 && code <= 0x2f) {
                state = State::foldedSequence;
            }
            break;
        }
    }
}

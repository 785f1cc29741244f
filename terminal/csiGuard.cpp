/*
 * Follows CSI sequences byte by byte and overwrites a final byte with "@" where libtermkey would
 * misread the sequence; the number of bytes never changes. protect() drives the state: open()
 * starts a sequence or joins it to one still unfinished, and readCode() checks the first
 * parameter. The state lives in the members, so a sequence split between two calls is judged as a
 * whole, provided that the bytes pass through once and in order.
 */
#include "terminal/csiGuard.h"

#include <string_view>
#include <utility>

namespace {

constexpr unsigned char escape = 0x1b;
constexpr unsigned char eightBitCsi = 0x9b;
constexpr std::string_view misreadFinals = "ABCDEFHPQRSZ";
constexpr unsigned char characterCodeFinal = 'u';
constexpr unsigned char functionKeyFinal = '~';
constexpr int maxCodeDigits = 7;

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

bool isFinal(unsigned char code) {
    return code >= 0x40 && code < 0x80;
}

bool isIntermediate(unsigned char code) {
    return code >= 0x20 && code <= 0x2f;
}

} // namespace

void CsiGuard::open() {
    if (!inSequence) {
        folded = false;
        badCode = false;
        noParameter = false;
    }
    // A sequence still among its parameters reads on into those of the one inside it.
    noParameter = noParameter || (inSequence && !parameterSeen && !inParameters);
    parameterSeen = false;
    inParameters = true;
    inSequence = true;
    afterIntroducer = true;
    inCode = true;
    codeDigits = 0;
}

void CsiGuard::readCode(unsigned char code) {
    if (code >= '0' && code <= '9') {
        // The eighth digit makes the code bad; from then on the short circuit leaves codeDigits
        // alone, so a long run of digits cannot overflow it.
        badCode = badCode || ++codeDigits > maxCodeDigits;
        return;
    }
    badCode = badCode || codeDigits == 0 || (code != ';' && !isFinal(code));
    inCode = false;
}

void CsiGuard::protect(std::string& bytes) {
    for (char& byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        // Both flags describe the previous byte, so they are exchanged before the continue below
        // can skip the rest.
        const bool escapeBefore = std::exchange(afterEscape, code == escape);
        const bool introducerBefore = std::exchange(afterIntroducer, false);
        // In UTF-8, U+00DB is 0xc3 0x9b: the lead byte announces one continuation, so this 0x9b is
        // passed over and opens nothing.
        if (!inSequence && utf8 && continuations > 0 && code >= 0x80 && code < 0xc0) {
            --continuations;
            continue;
        }
        continuations = !inSequence && utf8 ? continuationsAfter(code) : 0;

        if (inSequence && inCode) {
            readCode(code);
        }
        if (inSequence && inParameters) {
            parameterSeen = parameterSeen || (code >= '0' && code <= '9') || code == ';';
            inParameters = !isIntermediate(code);
        }
        if (inSequence && isFinal(code)) {
            // As the library reads it, a sequence runs to its first byte from 0x40 to 0x7f.
            noParameter = noParameter || !parameterSeen;
            if ((folded && misreadFinals.find(byte) != std::string_view::npos) ||
                (badCode && code == characterCodeFinal) ||
                (noParameter && code == functionKeyFinal)) {
                byte = '@';
            }
            inSequence = false;
        } else if (inSequence && isIntermediate(code)) {
            folded = true;
        } else if (inSequence && introducerBefore && code >= 0x3c && code <= 0x3f) {
            folded = true;
        }
        // This comes after the final byte test because "[" is itself a final byte: ESC [ inside a
        // sequence ends that one, then opens another with cleared flags. A 0x9b ends nothing, so
        // there the flags carry over.
        if ((code == '[' && escapeBefore) || code == eightBitCsi) {
            open();
        }
    }
}

#pragma once

#include <string>

// libtermkey 0.22 reads past its cursor and function key table, and crashes or hands over a
// key of no type at all, on a CSI sequence that ends in one of that table's final bytes
// (A to F, H, P to S, Z) and holds an intermediate byte (0x20 to 0x2f) or starts with a
// private marker (0x3c to 0x3f): it indexes the table with those bytes folded into the
// command. No terminal sends such a sequence for a key, but a paste can hold one, so the
// guard turns its final byte into "@", which the library reports as an unknown sequence.
//
// The library also takes the first parameter of a CSI sequence that ends in "u" for a
// character code, and looks codes below 32 up in a table without checking for a negative
// one: a missing code reads as -1, or as whatever was on the stack, and a code too long for
// a long wraps round, so that it reads far outside the table. The guard keeps "u" only
// after a code of one to seven digits (no character has more) that a ";" or the final byte
// ends; the library skips any other byte and reads on into the digits after it.
//
// It takes the first parameter of a CSI sequence that ends in "~" for a function key number,
// and reads it from its uninitialised stack when the sequence has no parameter at all: no
// digit and no ";" before its first intermediate byte, where the library stops reading
// parameters. The guard keeps "~" only after a parameter, even an empty one.
//
// When the decoder stops waiting for the rest of a sequence, the library starts reading
// again inside it, so every ESC [ and every 0x9b is taken as the start of a sequence, also
// one that lies within another. The guard follows sequences across reads.
class CsiGuard {
  public:
    explicit CsiGuard(bool sendsUtf8) : utf8(sendsUtf8) {}

    // Rewrites, in place, the final bytes that the library would misread.
    void protect(std::string& bytes);

  private:
    void open();
    void readCode(unsigned char code);

    bool utf8;
    // Some sequence has begun and not ended; all that have end at the same final byte.
    bool inSequence = false;
    // One of them holds an intermediate byte or starts with a private marker.
    bool folded = false;
    // One of them has no character code that the library can look up.
    bool badCode = false;
    // One of them has no parameter at all.
    bool noParameter = false;
    // The latest sequence has a parameter; it has not yet reached an intermediate byte.
    bool parameterSeen = false;
    bool inParameters = false;
    // Digits of the latest sequence's first parameter, while it lasts.
    bool inCode = false;
    int codeDigits = 0;
    bool afterIntroducer = false;
    bool afterEscape = false;
    // Continuation bytes still due in a UTF-8 character: 0x9b among them is no CSI.
    int continuations = 0;
};

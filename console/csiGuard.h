#pragma once

#include <string>

// libtermkey 0.22 reads past its cursor and function key table, and crashes or hands over a
// key of no type at all, on a CSI sequence that ends in one of that table's final bytes
// (A to F, H, P to S, Z) and holds an intermediate byte (0x20 to 0x2f) or starts with a
// private marker (0x3c to 0x3f): it indexes the table with those bytes folded into the
// command. No terminal sends such a sequence for a key, but a paste can hold one, so the
// guard turns its final byte into "@", which the library reports as an unknown sequence.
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

    bool utf8;
    // Some sequence has begun and not ended; all that have end at the same final byte.
    bool inSequence = false;
    // One of them holds an intermediate byte or starts with a private marker.
    bool folded = false;
    bool afterIntroducer = false;
    bool afterEscape = false;
    // Continuation bytes still due in a UTF-8 character: 0x9b among them is no CSI.
    int continuations = 0;
};

#pragma once

#include <string>

// libtermkey 0.22 crashes on a CSI sequence that holds an intermediate byte (0x20 to 0x2f)
// and ends in a final byte of its cursor and function key table (A to F, H, P to S, Z): it
// indexes that table with the intermediate folded into the command. No terminal sends such
// a sequence for a key, but a paste can hold one, so the guard turns its final byte into
// "@", which the library reports as an unknown sequence. It follows sequences across reads.
class CsiGuard {
  public:
    explicit CsiGuard(bool sendsUtf8) : utf8(sendsUtf8) {}

    // Rewrites, in place, the final bytes that would crash the library.
    void protect(std::string& bytes);

  private:
    enum class State { text, escape, sequence, sequenceWithIntermediate };

    bool utf8;
    State state = State::text;
    // Continuation bytes still due in a UTF-8 character: 0x9b among them is no CSI.
    int continuations = 0;
};

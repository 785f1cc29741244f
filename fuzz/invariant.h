#pragma once

#include <cstdio>
#include <cstdlib>

// Stops at the first broken invariant with a message, so that libFuzzer keeps the input
// that broke it and the replay program fails on it.
inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken invariant: %s\n", what);
        std::abort();
    }
}

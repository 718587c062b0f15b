#pragma once

#include <cstdio>
#include <cstdlib>

// A promise the code under test makes: an input that breaks it is a crash, kept
// by libFuzzer like any other.
inline void require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

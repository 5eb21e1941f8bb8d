#pragma once

#include <cstdio>
#include <cstdlib>

// A broken promise of the code under test ends the run, so the fuzzer records the input.
#define TOLVAN_FUZZ_CHECK(condition)                                                           \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

#pragma once
// What a fuzz target uses besides the input: a check that stops the run like a crash, so that
// libFuzzer keeps the input that broke a property.

#include <cstdio>
#include <cstdlib>

#define KW_FUZZ_CHECK(condition)                                                                  \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)

// What a fuzz target checks beyond crashes: a broken property aborts with
// its text, which libFuzzer and the replay both report as a finding.
#pragma once
#include <cstdio>
#include <cstdlib>

#define CCAM_VERIFIE(condition)                                                                                        \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: propriété fausse : %s\n", __FILE__, __LINE__, #condition);                   \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

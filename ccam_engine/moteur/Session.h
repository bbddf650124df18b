// The connection the entry points work on, and the last error text. The
// interface keeps one connection per process, like the control that drives it.
#pragma once
#include "Base.h"

#include <memory>
#include <string>

namespace ccam {

struct Session {
    std::unique_ptr<Base> base;
    bool srtSeulement = false;
    char separateur = ',';
    std::string derniereErreur;
};

Session &session();

// The open connection; throws a "not connected" error naming the entry point otherwise.
Base &baseOuverte(const char *pointEntree);

} // namespace ccam

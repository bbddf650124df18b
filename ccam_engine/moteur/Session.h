// The connection the entry points work on, and the last error text. The
// interface keeps one connection per process, like the control that drives it.
#pragma once
#include "Base.h"

#include <ctime>
#include <memory>
#include <string>
#include <sys/types.h>

namespace ccam {

// What tells one state of a database file from another: the import replaces a
// database by renaming a new file over it, and any writer changes its time.
struct IdentiteFichier {
    dev_t peripherique = 0;
    ino_t inode = 0;
    off_t taille = 0;
    timespec modification{};
    bool operator==(const IdentiteFichier &o) const
    {
        return peripherique == o.peripherique && inode == o.inode && taille == o.taille &&
               modification.tv_sec == o.modification.tv_sec && modification.tv_nsec == o.modification.tv_nsec;
    }
};

struct Session {
    std::unique_ptr<Base> base;
    // The connection closed last, kept with its prepared statements: a caller
    // that opens and closes around every call (as the control does) reopens
    // the same unchanged file without parsing its schema again.
    std::unique_ptr<Base> retenue;
    IdentiteFichier identiteRetenue;
    bool srtSeulement = false;
    char separateur = ',';
    std::string derniereErreur;
};

Session &session();

// The open connection; throws a "not connected" error naming the entry point otherwise.
Base &baseOuverte(const char *pointEntree);

} // namespace ccam

#pragma once

#include "ccam_selector_export.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

// The practitioner's acts: the codes chosen through Start, how many times, the
// date last chosen and whether marked as a favourite. Codes, counts and dates
// only, never anything of a patient. A host may install its own store (to keep
// the data itself) or ActesFrequentsAucun (to turn the feature off).
struct ActeFrequent {
    QString code;
    int32_t nombre = 0; // 0: a favourite never chosen
    QDate date;         // the last choice; null when never chosen
    bool favori = false;
};

class CCAM_SELECTOR_API ServiceActesFrequents {
public:
    virtual ~ServiceActesFrequents(); // out of line: one vtable, in the library
    // The act was chosen once more, on `date`.
    virtual void enregistrer(const QString &code, const QDate &date) = 0;
    virtual void marquerFavori(const QString &code, bool favori) = 0;
    // Favourites first, then count descending, then date descending, then code.
    virtual std::vector<ActeFrequent> actes() = 0;
};

// Records and lists nothing.
class CCAM_SELECTOR_API ActesFrequentsAucun : public ServiceActesFrequents {
public:
    void enregistrer(const QString &code, const QDate &date) override;
    void marquerFavori(const QString &code, bool favori) override;
    std::vector<ActeFrequent> actes() override;
};

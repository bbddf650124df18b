#pragma once

// State shared by the control and the dialogs, and the number and text
// routines they use. One set per thread that uses the component; never reset
// as a whole.

#include "AccesMoteurCCAM.h"
#include "Montant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace ModuleCCAM {

extern thread_local int32_t gUseSrt;
extern thread_local QString gGrilleTarifaire;
extern thread_local int32_t gSpecialite;
extern thread_local QString gLibelleSpecialite;
extern thread_local int32_t gTypeSpecialite;
extern thread_local QString gStrPhase;
extern thread_local QString gStrActivite;
extern thread_local QString gCodeActe;
extern thread_local QString gDateReference;
extern thread_local QString gStrModificateurs;
extern thread_local bool gPrixDisponibles;

// Today as "YYYYMMDD", from the date service.
QString DateDuJour();
// DateReference, or today when it is empty.
QString DateReferenceOuAujourdhui(const QString &dateReference);

// Reads a number with the regional settings, then with the other decimal
// separator; 0 when neither reads.
double ConvertitEnDouble(const QString &texte);
// "#0.00" in the regional settings, the amount cut before a currency letter.
QString NormaliseMontant(const QString &texte);
QString FormateMontant(const QString &texte);

// The text without its leading and trailing spaces (spaces only, as the
// engine pads with spaces).
QString SupprimeEspaces(const QString &texte);

// Code, label, code, label... of the records, each text without surrounding
// spaces, all joined with "|"; "" for no record.
QString ListePaires(const std::vector<Enregistrement3> &enregistrements);

// Upper case without accents, as the engine folds the labels it searches:
// the accented Latin letters of the table become their bare capital, every
// other character its QChar::toUpper (one character each: ß stays, œ becomes Œ).
QString MajusculeSansAccent(const QString &texte);

} // namespace ModuleCCAM

#pragma once

// Amounts as 64-bit counts of ten-thousandths, and the decimal texts the
// control reads and writes with the regional settings (QLocale()).
//
// Rounding: a double is first taken at its 15 significant digits (the digits
// its text shows), then rounded half away from zero to the decimals wanted.
// So 2.675, stored as 2.67499999..., still gives 2,68, and -0.125 gives -0,13;
// a value that rounds to zero is written without a sign.

#include <QString>

#include <cstdint>
#include <optional>

namespace ModuleCCAM {

using Montant = int64_t; // ten-thousandths
constexpr Montant UniteMontant = 10000;

// A number text read with the regional settings only (no group separator);
// nothing when it does not read or is not finite.
std::optional<double> LitNombreRegional(const QString &texte);

// `valeur` rounded to `decimales` decimals as above, in the regional settings,
// without group separator: the "#0.00" form for 2 decimals. A value outside
// the fixed-point range throws AutomationError(DepassementDeCapacite).
QString FormateDecimales(double valeur, int decimales);

// `valeur` as a fixed-point amount; nothing when it is not finite or too large.
std::optional<Montant> MontantDepuisDouble(double valeur);

// The amount times 100, in its shortest decimal form (12.3456 gives 1234,56).
QString TexteCentiemes(Montant montant);

// Shortest decimal text of at most 15 significant digits, regional separator.
QString TexteNombre(double valeur);

} // namespace ModuleCCAM

// Decimal separator of the user's regional settings, and amounts written with it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ccam {

// The locale name the numbers follow: LC_ALL, then LC_NUMERIC, then LANG,
// the first one set and not empty (the order in which Qt reads them).
std::string localeNumerique();

// Decimal separator for a locale name such as "fr_FR.UTF-8", "de_CH" or "C".
char separateurPourLocale(std::string_view locale);

// An amount in ten-thousandths written with two decimals, or more when the
// third and fourth are not zero: 661.01 -> "661,01", 0 -> "0,00".
std::string ecrireMontant(std::int64_t dixMilliemes, char separateur);

} // namespace ccam

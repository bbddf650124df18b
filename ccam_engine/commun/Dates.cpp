/*
 * Checks a date by its shape first, then against the calendar, using plain integers.
 */
#include "Dates.h"

namespace ccam {

bool dateValide(std::string_view d)
{
    if (d.size() != 8)
        return false;
    for (char c : d)
        if (c < '0' || c > '9')
            return false;
    const auto nombre = [&](std::size_t debut, std::size_t n) {
        int v = 0;
        for (std::size_t i = debut; i < debut + n; ++i)
            v = v * 10 + (d[i] - '0');
        return v;
    };
    const int annee = nombre(0, 4), mois = nombre(4, 2), jour = nombre(6, 2);
    // Must precede the table lookup: it keeps mois - 1 within 0-11.
    if (mois < 1 || mois > 12 || jour < 1)
        return false;
    // 1900 is not a leap year, 2000 is: 19000229 fails (29 > 28), 20000229 passes (28 + 1).
    const bool bissextile = (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
    constexpr int jours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return jour <= jours[mois - 1] + (mois == 2 && bissextile ? 1 : 0);
}

} // namespace ccam

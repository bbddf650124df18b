// The number and folding routines on any text: the control's amount
// readers and writers under a French or an English setting (first byte), and
// the engine's folding and UTF-8 cutting.
#include "ModuleCCAM.h"
#include "Montant.h"
#include "Verifie.h"
#include "commun/Mots.h"
#include "commun/Normalisation.h"
#include "commun/Pliage.h"
#include "commun/Utf8.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdint>
#include <string>

using namespace ModuleCCAM;

namespace {

// The text a formatting routine wrote reads back as the amount it was given.
void relitCeQuIlEcrit(double valeur)
{
    QString texte;
    try {
        texte = FormateDecimales(valeur, 2);
    } catch (const AutomationError &e) {
        CCAM_VERIFIE(e.code() == AutomationError::DepassementDeCapacite);
        CCAM_VERIFIE(!MontantDepuisDouble(valeur));
        return;
    }
    const auto relu = LitNombreRegional(texte);
    CCAM_VERIFIE(relu.has_value());
    CCAM_VERIFIE(std::fabs(*relu - valeur) <= 0.005 + std::fabs(valeur) * 1e-14);
    const auto montant = MontantDepuisDouble(valeur);
    CCAM_VERIFIE(montant.has_value());
    const auto centiemes = LitNombreRegional(TexteCentiemes(*montant));
    CCAM_VERIFIE(centiemes.has_value());
    CCAM_VERIFIE(std::fabs(*centiemes - static_cast<double>(*montant) / 100) <= 0.01 + std::fabs(valeur) * 1e-12);
}

bool valide(const std::string &s)
{
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t debut = i;
        if (ccam::utf8::lire(s, i) == 0xFFFD && i == debut + 1)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    QLocale::setDefault(QLocale(data[0] & 1 ? QStringLiteral("en_US") : QStringLiteral("fr_FR")));
    const std::string octets(reinterpret_cast<const char *>(data) + 1, size - 1);
    const QString texte = QString::fromUtf8(octets);

    const double d = ConvertitEnDouble(texte);
    CCAM_VERIFIE(std::isfinite(d));
    relitCeQuIlEcrit(d);
    try {
        const QString normal = NormaliseMontant(texte);
        CCAM_VERIFIE(normal.isEmpty() == SupprimeEspaces(texte).isEmpty());
        FormateMontant(texte);
    } catch (const AutomationError &e) {
        CCAM_VERIFIE(e.code() == AutomationError::DepassementDeCapacite);
    }
    TexteNombre(d);

    // Folding keeps valid UTF-8 valid, and cutting never splits a character.
    if (valide(octets)) {
        CCAM_VERIFIE(valide(ccam::plier(octets)));
        CCAM_VERIFIE(valide(ccam::normaliser(octets)));
        CCAM_VERIFIE(valide(ccam::plierMot(octets)));
    }
    const std::size_t max = data[0] % 64;
    const std::size_t n = ccam::utf8::coupure(octets, max);
    CCAM_VERIFIE(n <= octets.size() && (octets.size() <= max ? n == octets.size() : n <= max));
    CCAM_VERIFIE(n == octets.size() || (static_cast<unsigned char>(octets[n]) & 0xC0) != 0x80 || n == 0);
    return 0;
}

#include "RecherchesDetailActe.h"

#include "AccesMoteurCCAM.h"
#include "ModuleCCAM.h"
#include "Montant.h"
#include "ccam_K4.h"

#include <optional>

using namespace ModuleCCAM;

namespace {

// Runs one of the panel's price lookups, unless prices are off. The panel
// takes a missing entry point as "no prices", never as an error of the
// method: prices are switched off, and nothing is returned, as when they
// were off already.
template <class Appel> std::optional<int32_t> appelPrix(const char *entree, Appel &&appel)
{
    if (!gPrixDisponibles)
        return std::nullopt;
    if (ccam_K4::EntreeDisponible(entree)) {
        try {
            return appel();
        } catch (const AutomationError &) {
        }
    }
    gPrixDisponibles = false;
    return std::nullopt;
}

} // namespace

QString NoteActe(const QString &code)
{
    QString copie = code, note;
    const int32_t r = ccam_K4::Note_CCAM_K4(copie, note);
    return SansErreur(r, QStringLiteral("Note_CCAM")) ? note : QString();
}

QString NoteNoeud(int32_t noeud)
{
    QString note;
    const int32_t r = ccam_K4::NoteNoeud_CCAM_K4(noeud, note);
    return SansErreur(r, QStringLiteral("NoteNoeud_CCAM")) ? note : QString();
}

QString LibelleTypeActe(const QString &code)
{
    QString copie = code, libelle;
    int32_t type = 0;
    const int32_t r = ccam_K4::Type_CCAM_K4(copie, type, libelle);
    return SansErreur(r, QStringLiteral("Type_CCAM")) ? libelle : QString();
}

QString FormatDateJJMMAAAA(const QString &date)
{
    return date.mid(6, 2) + QLatin1Char('/') + date.mid(4, 2) + QLatin1Char('/') + date.mid(0, 4);
}

QString LibellePrixActe(const QString &code, const QString &date)
{
    QString copie = code, dateAppel = date, grille = gGrilleTarifaire;
    std::vector<Enregistrement2> prix;
    const std::optional<int32_t> r = appelPrix("GetPrixUnitaireActeSupplement_CCAM_K4", [&] {
        return ccam_K4::GetPrixUnitaireActeSupplement_CCAM_K4(copie, 1, 0, dateAppel, grille, prix);
    });
    if (!r)
        return QString();
    if (*r == CCAM_K4_RESULT_NO_PRICE_DATA) {
        gPrixDisponibles = false;
        return QString();
    }
    // No record, or a record without a price (the act has none at that date):
    // nothing to show rather than a bare " € Au ".
    if (prix.empty() || SupprimeEspaces(prix.front().Texte1).isEmpty())
        return QString();
    QString montant;
    try {
        montant = FormateDecimales(ConvertitEnDouble(SupprimeEspaces(prix.front().Texte1)), 2);
    } catch (const AutomationError &) {
        return QString(); // an absurd amount: the panel stays silent on prices
    }
    return montant + QStringLiteral(" € Au ") + FormatDateJJMMAAAA(date);
}

QString CodeRegroupementActe(const QString &code, const QString &date)
{
    QString copie = code, dateAppel = date;
    std::vector<Enregistrement3> regroupements;
    const std::optional<int32_t> r = appelPrix("GetCodeRegroupement_CCAM_K4", [&] {
        return ccam_K4::GetCodeRegroupement_CCAM_K4(copie, 1, dateAppel, regroupements);
    });
    if (!r)
        return QString();
    if (*r == CCAM_K4_RESULT_NO_PRICE_DATA || *r == CCAM_K4_RESULT_NO_PRICE) {
        gPrixDisponibles = false;
        return QString();
    }
    if (regroupements.empty())
        return QString();
    return regroupements.front().Texte1;
}

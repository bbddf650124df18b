// The three price methods.

#include "ctlCCAM_K4.h"

#include "AccesMoteurCCAM.h"
#include "ModuleCCAM.h"
#include "OuvertureMethode.h"
#include "ccam_K4.h"

using namespace ModuleCCAM;

namespace {

// Being noreturn, it lets enMontant dereference its optional right after the test.
[[noreturn]] void depassement()
{
    throw AutomationError(AutomationError::DepassementDeCapacite, QStringLiteral("Dépassement de capacité"));
}

double litPrix(const QString &texte)
{
    const auto d = LitNombreRegional(texte);
    // The engine's text may be of any length: the message shows its start.
    constexpr qsizetype Montre = 40;
    // Beyond 40 characters the text is cut to 40, or to 39 when the fortieth is a high surrogate,
    // so that a pair is not split; the ellipsis then marks the cut.
    if (!d)
        throw AutomationError(AutomationError::IncompatibiliteDeType,
                              QStringLiteral("Incompatibilité de type : le prix « %1 » ne se lit pas comme un nombre")
                                  .arg(texte.size() > Montre ? texte.left(Montre - texte.at(Montre - 1).isHighSurrogate()) +
                                                                  QStringLiteral("…")
                                                            : texte));
    return *d;
}

Montant enMontant(double valeur)
{
    const auto m = MontantDepuisDouble(valeur);
    if (!m)
        depassement();
    return *m;
}

// The builtin stores the wrapped sum in total even when it overflows; the exception keeps that
// value from being used.
void ajoute(Montant &total, Montant montant)
{
    if (__builtin_add_overflow(total, montant, &total))
        depassement();
}

// Reads the act, date and price grid from the module's globals, so CopieActe must have accepted
// the code first. A positive result means that prix[0] may be read.
int32_t prixUnitaire(std::vector<Enregistrement2> &prix)
{
    return ccam_K4::GetPrixUnitaireActeSupplement_CCAM_K4(gCodeActe, 1, 0, gDateReference, gGrilleTarifaire, prix);
}

// Supplement of the modifiers in gStrModificateurs on `base`.
Montant supplement(Montant base)
{
    Montant total = 0;
    std::vector<Enregistrement4> montants;
    if (ccam_K4::GetModificateurMontant_CCAM_K4(gDateReference, gGrilleTarifaire, montants) < 0)
        return 0; // silent: the price alone is still worth returning
    // Up to four one-letter codes; separators simply match nothing.
    const QString codes = gStrModificateurs.left(4);
    // The loop runs over the engine's records, not over the codes, so a letter given twice counts
    // once per matching record.
    for (Enregistrement4 &m : montants) {
        if (m.Texte1.size() != 1 || !codes.contains(m.Texte1.at(0)))
            continue;
        m.Texte3 = FormateMontant(m.Texte3);
        m.Texte4 = TexteNombre(ConvertitEnDouble(m.Texte4));
        const double forfait = ConvertitEnDouble(m.Texte3);
        const double coefficient = ConvertitEnDouble(m.Texte4);
        // A flat amount takes precedence over the coefficient of the same record. Otherwise, with
        // a base of 25.00 and a coefficient of 1.1, the part is 25 * 0.1 = 2.50. Each part is
        // taken on the base, not on the running total, so the order of the records does not
        // matter.
        if (forfait > 0) {
            ajoute(total, enMontant(forfait));
        } else if (coefficient != 1) {
            const double part = static_cast<double>(base) / UniteMontant * (coefficient - 1);
            ajoute(total, enMontant(ConvertitEnDouble(FormateDecimales(part, 2))));
        }
    }
    return total;
}

} // namespace

QString ctlCCAM_K4::GetLPrixCodeCCAM()
{
    const auto ouverture = OuvertureMethode::prix(*this);
    if (!ouverture.ouverte())
        return QString();
    std::vector<Enregistrement2> prix;
    if (!CopieActe(m_CodeCCAMSelected))
        return QString();
    const int32_t r = prixUnitaire(prix);
    // NO_PRICE is tested first so that SansErreur is not called for it: an act without a price
    // returns an empty string quietly.
    if (r == CCAM_K4_RESULT_NO_PRICE || !SansErreur(r, QStringLiteral("GetPrixUnitaireActeSupplement_CCAM")))
        return QString();
    if (r == 0)
        return QStringLiteral("0");
    // A price read as 12.5 is returned as the text of 1250.
    return TexteNombre(litPrix(prix[0].Texte1) * 100);
}

QString ctlCCAM_K4::GetLPrixAvecModificateurCodeCCAM()
{
    const auto ouverture = OuvertureMethode::prix(*this);
    if (!ouverture.ouverte())
        return QString();
    gStrModificateurs = SupprimeEspaces(m_Modificateurs).toUpper();
    std::vector<Enregistrement2> prix;
    if (!CopieActe(m_CodeCCAMSelected))
        return QString();
    const int32_t r = prixUnitaire(prix);
    if (r != CCAM_K4_RESULT_NO_PRICE)
        SansErreur(r, QStringLiteral("GetPrixUnitaireActeSupplement_CCAM"));
    // Without a price the base is 0 and the method goes on, so flat supplements still show after
    // the '@' while coefficients add nothing.
    const Montant base = r > 0 ? enMontant(litPrix(prix[0].Texte1)) : 0;
    const Montant plus = gStrModificateurs.isEmpty() ? 0 : supplement(base);
    return TexteCentiemes(base) + '@' + TexteCentiemes(plus);
}

QString ctlCCAM_K4::GetModificateursCompletCCAM()
{
    const auto ouverture = OuvertureMethode::prix(*this);
    if (!ouverture.ouverte())
        return QString();
    std::vector<Enregistrement4> montants;
    const int32_t r = ccam_K4::GetModificateurMontant_CCAM_K4(gDateReference, gGrilleTarifaire, montants);
    if (!SansErreur(r, QStringLiteral("GetModificateurMontant_CCAM_K4")))
        return QString();
    QString texte;
    for (const Enregistrement4 &m : montants) {
        // The same bar separates fields and records, so a reader must take the fields four by
        // four: two records give eight fields and seven bars.
        if (!texte.isEmpty())
            texte += '|';
        texte += SupprimeEspaces(m.Texte1) + '|' + SupprimeEspaces(m.Texte2) + '|' + SupprimeEspaces(m.Texte3) + '|' +
                 SupprimeEspaces(m.Texte4);
    }
    return texte;
}

// The five lookups on CodeCCAMSelected.

#include "ctlCCAM_K4.h"

#include "AccesMoteurCCAM.h"
#include "ModuleCCAM.h"
#include "OuvertureMethode.h"
#include "ccam_K4.h"

using namespace ModuleCCAM;

namespace {

using EntreeLibelle = int32_t (*)(QString &, QString &);

// Common path of the two label lookups, which differ only in the engine entry point and in the
// name given to SansErreur. An opening or a code that is refused gives a null string before the
// engine is asked for a label.
QString libelle(const ctlCCAM_K4 &controle, EntreeLibelle entree, const QString &source)
{
    // Kept in a named local so that it lives until the return, past the engine call.
    const auto ouverture = OuvertureMethode::recherche(controle);
    if (!ouverture.ouverte())
        return QString();
    if (!CopieActe(controle.CodeCCAMSelected()))
        return QString();
    QString texte;
    const int32_t r = entree(gCodeActe, texte);
    if (!SansErreur(r, source))
        return texte; // what the engine left, normally ""
    // Reached only when SansErreur has accepted r, so an unknown act yields this text as the label
    // itself, not as an error.
    return r == CCAM_K4_RESULT_NOT_FOUND ? QStringLiteral("Acte Inconnu !") : texte;
}

} // namespace

QString ctlCCAM_K4::GetLibelleCodeCCAM()
{
    return libelle(*this, ccam_K4::Libelle_CCAM_K4, QStringLiteral("Libelle_CCAM_K4"));
}

QString ctlCCAM_K4::GetLibelleLongCodeCCAM()
{
    return libelle(*this, ccam_K4::LibelleLong_CCAM_K4, QStringLiteral("LibelleLong_CCAM"));
}

// Asks for activity 1 only, the value Start uses to fill m_ModificateursActivite1.
QString ctlCCAM_K4::GetModificateursActeCCAM()
{
    const auto ouverture = OuvertureMethode::recherche(*this);
    if (!ouverture.ouverte())
        return QString();
    if (!CopieActe(m_CodeCCAMSelected))
        return QString();
    std::vector<Enregistrement3> modificateurs;
    const int32_t r = ccam_K4::GetModificateurActe_CCAM_K4(gCodeActe, 1, modificateurs);
    return SansErreur(r, QStringLiteral("GetModificateurActe_CCAM 1")) ? ListePaires(modificateurs) : QString();
}

QString ctlCCAM_K4::GetListeCompatibilitesActeCCAM()
{
    const auto ouverture = OuvertureMethode::recherche(*this);
    if (!ouverture.ouverte())
        return QString();
    // Set before the code is checked, so a code that CopieActe refuses still changes
    // gDateReference, unlike in GetCodeRegroupementActeCCAM.
    gDateReference = DateReferenceOuAujourdhui(m_DateReference);
    if (!CopieActe(m_CodeCCAMSelected))
        return QString();
    std::vector<Enregistrement3> actes;
    const int32_t r = ccam_K4::ListeCodeAssociationActeDate_CCAM_K4(gCodeActe, 1, gDateReference, actes);
    return SansErreur(r, QStringLiteral("ListeCodeAssociationActeDate_CCAM_K4")) ? ListePaires(actes) : QString();
}

QString ctlCCAM_K4::GetCodeRegroupementActeCCAM()
{
    const auto ouverture = OuvertureMethode::recherche(*this);
    if (!ouverture.ouverte())
        return QString();
    if (!CopieActe(m_CodeCCAMSelected))
        return QString(); // before the date: an empty code leaves gDateReference as it was
    gDateReference = DateReferenceOuAujourdhui(m_DateReference);
    // Blanks alone do not count as a code: the engine is not called, although gDateReference has
    // been set by then.
    if (SupprimeEspaces(gCodeActe).isEmpty())
        return QString();
    std::vector<Enregistrement3> regroupements;
    const int32_t r = ccam_K4::GetCodeRegroupement_CCAM_K4(gCodeActe, 1, gDateReference, regroupements);
    if (!SansErreur(r, QStringLiteral("GetCodeRegroupement_CCAM")))
        return QString();
    // Each record replaces the previous one: the last grouping wins.
    QString resultat;
    // Records (A, x) then (B, y) give "B|y", and no record gives a null string. Start builds the
    // same pair with a colon instead of the bar.
    for (const Enregistrement3 &e : regroupements)
        resultat = SupprimeEspaces(e.Texte1) + '|' + SupprimeEspaces(e.Texte2);
    return resultat;
}

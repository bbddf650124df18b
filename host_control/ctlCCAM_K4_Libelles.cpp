// The five lookups on CodeCCAMSelected.

#include "ctlCCAM_K4.h"

#include "AccesMoteurCCAM.h"
#include "ModuleCCAM.h"

using namespace ModuleCCAM;

namespace {

using EntreeLibelle = int32_t (*)(QString &, QString &);

QString libelle(int32_t useSrt, const QString &chemin, const QString &code, EntreeLibelle entree,
                const QString &source)
{
    gUseSrt = useSrt;
    const ConnexionMoteurCCAM connexion(useSrt, chemin);
    if (!connexion.ouverte())
        return QString();
    gCodeActe = code;
    if (gCodeActe.isEmpty())
        return QString();
    QString texte;
    const int32_t r = entree(gCodeActe, texte);
    if (r < 0) {
        AfficheErreurCCAM(r, source);
        return texte;
    }
    return r == 0 ? QStringLiteral("Acte Inconnu !") : texte;
}

} // namespace

QString ctlCCAM_K4::GetLibelleCodeCCAM()
{
    return libelle(m_UseSrt, m_CheminSESAMIni, m_CodeCCAMSelected, ccam_K4::Libelle_CCAM_K4,
                   QStringLiteral("Libelle_CCAM_K4"));
}

QString ctlCCAM_K4::GetLibelleLongCodeCCAM()
{
    return libelle(m_UseSrt, m_CheminSESAMIni, m_CodeCCAMSelected, ccam_K4::LibelleLong_CCAM_K4,
                   QStringLiteral("LibelleLong_CCAM"));
}

QString ctlCCAM_K4::GetModificateursActeCCAM()
{
    gUseSrt = m_UseSrt;
    const ConnexionMoteurCCAM connexion(m_UseSrt, m_CheminSESAMIni);
    if (!connexion.ouverte())
        return QString();
    gCodeActe = m_CodeCCAMSelected;
    if (gCodeActe.isEmpty())
        return QString();
    std::vector<Enregistrement3> modificateurs;
    const int32_t r = ccam_K4::GetModificateurActe_CCAM_K4(gCodeActe, 1, modificateurs);
    if (r < 0) {
        AfficheErreurCCAM(r, QStringLiteral("GetModificateurActe_CCAM 1"));
        return QString();
    }
    return ListePaires(modificateurs);
}

QString ctlCCAM_K4::GetListeCompatibilitesActeCCAM()
{
    gUseSrt = m_UseSrt;
    const ConnexionMoteurCCAM connexion(m_UseSrt, m_CheminSESAMIni);
    if (!connexion.ouverte())
        return QString();
    gDateReference = DateReferenceOuAujourdhui(m_DateReference);
    gCodeActe = m_CodeCCAMSelected;
    if (gCodeActe.isEmpty())
        return QString();
    std::vector<Enregistrement3> actes;
    const int32_t r = ccam_K4::ListeCodeAssociationActeDate_CCAM_K4(gCodeActe, 1, gDateReference, actes);
    if (r < 0) {
        AfficheErreurCCAM(r, QStringLiteral("ListeCodeAssociationActeDate_CCAM_K4"));
        return QString();
    }
    return ListePaires(actes);
}

QString ctlCCAM_K4::GetCodeRegroupementActeCCAM()
{
    gUseSrt = m_UseSrt;
    const ConnexionMoteurCCAM connexion(m_UseSrt, m_CheminSESAMIni);
    if (!connexion.ouverte())
        return QString();
    gCodeActe = m_CodeCCAMSelected;
    if (gCodeActe.isEmpty())
        return QString(); // before the date: an empty code leaves gDateReference as it was
    gDateReference = DateReferenceOuAujourdhui(m_DateReference);
    if (SupprimeEspaces(gCodeActe).isEmpty())
        return QString();
    std::vector<Enregistrement3> regroupements;
    const int32_t r = ccam_K4::GetCodeRegroupement_CCAM_K4(gCodeActe, 1, gDateReference, regroupements);
    if (r < 0) {
        AfficheErreurCCAM(r, QStringLiteral("GetCodeRegroupement_CCAM"));
        return QString();
    }
    // Each record replaces the previous one: the last grouping wins.
    QString resultat;
    for (const Enregistrement3 &e : regroupements)
        resultat = SupprimeEspaces(e.Texte1) + '|' + SupprimeEspaces(e.Texte2);
    return resultat;
}

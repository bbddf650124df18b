#include "AccesMoteurCCAM.h"

#include "ChargementMoteur.h"
#include "Services.h"
#include "ccam_K4.h"

void AfficheErreurCCAM(int32_t code, const QString &source)
{
    QString texte;
    // An answer refused at the boundary has no engine error behind it: show
    // why it was refused instead of whatever the engine said last.
    if (code == CCAM_K4_RESULT_INVALID_ANSWER)
        texte = ccam_K4::DerniereReponseInvalide();
    else
        ccam_K4::GetLastError_CCAM_K4(texte);
    Services::messages().afficher(ServiceMessages::Icone::Critique, QStringLiteral("Anomalie (%1)").arg(source),
                                  QStringLiteral("Anomalie n°%1\r\n%2").arg(code).arg(texte));
}

bool SansErreur(int32_t resultat, const QString &source)
{
    if (resultat >= 0)
        return true;
    AfficheErreurCCAM(resultat, source);
    return false;
}

ConnexionMoteurCCAM::ConnexionMoteurCCAM(int32_t useSrt, const QString &cheminSesamIni)
{
    // Closing must not be able to fail once the engine is open: bind it first.
    ccam_K4::detail::lieFermeture();
    QString chemin = cheminSesamIni;
    const int32_t r = ccam_K4::Connection_CCAM_K4(0, 1, useSrt, chemin);
    if (r > 0) {
        m_ouverte = true;
        return;
    }
    if (r == CCAM_K4_RESULT_REFUSED) {
        Services::messages().afficher(ServiceMessages::Icone::Critique, QStringLiteral("Anomalie"),
                                      QStringLiteral("Anomalie n°0 au cours de la connection..."));
        return;
    }
    AfficheErreurCCAM(r, QStringLiteral("Connection_CCAM_K4"));
    Services::messages().afficher(ServiceMessages::Icone::Information, QStringLiteral("Chemin du fichier SESAM.INI"),
                                  cheminSesamIni);
}

ConnexionMoteurCCAM::~ConnexionMoteurCCAM()
{
    if (!m_ouverte)
        return;
    try {
        ccam_K4::DeConnection_CCAM_K4();
    } catch (...) {
        // Bound before opening, so this cannot happen; a destructor must not throw anyway.
    }
}

namespace {

template <typename F> QString libelle(F entree, const QString &code, const QString &source)
{
    QString c = code;
    QString texte;
    const int32_t r = entree(c, texte);
    return SansErreur(r, source) ? texte : QString();
}

} // namespace

QString LibelleActe(const QString &code)
{
    return libelle(ccam_K4::Libelle_CCAM_K4, code, QStringLiteral("Libelle_CCAM_K4"));
}

QString LibelleLongActe(const QString &code)
{
    return libelle(ccam_K4::LibelleLong_CCAM_K4, code, QStringLiteral("LibelleLong_CCAM"));
}

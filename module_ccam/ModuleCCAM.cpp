#include "ModuleCCAM.h"

#include "Services.h"

namespace ModuleCCAM {

thread_local int32_t gUseSrt = 0;
thread_local QString gGrilleTarifaire;
thread_local int32_t gSpecialite = 0;
thread_local QString gLibelleSpecialite;
thread_local int32_t gTypeSpecialite = 0;
thread_local QString gStrPhase;
thread_local QString gStrActivite;
thread_local QString gCodeActe;
thread_local QString gDateReference;
thread_local QString gStrModificateurs;
thread_local bool gPrixDisponibles = false;

QString DateDuJour() { return Services::date().aujourdhui().toString(QStringLiteral("yyyyMMdd")); }

QString DateReferenceOuAujourdhui(const QString &dateReference)
{
    return dateReference.isEmpty() ? DateDuJour() : dateReference;
}

QString SupprimeEspaces(const QString &texte)
{
    qsizetype debut = 0, fin = texte.size();
    while (debut < fin && texte.at(debut) == ' ')
        ++debut;
    while (fin > debut && texte.at(fin - 1) == ' ')
        --fin;
    return texte.mid(debut, fin - debut);
}

QString ListePaires(const std::vector<Enregistrement3> &enregistrements)
{
    QString texte;
    for (const Enregistrement3 &e : enregistrements) {
        if (!texte.isEmpty())
            texte += '|';
        texte += SupprimeEspaces(e.Texte1) + '|' + SupprimeEspaces(e.Texte2);
    }
    return texte;
}

} // namespace ModuleCCAM

// The number-reading routines shared by the price methods, Start and the
// detail panel.

#include "ModuleCCAM.h"

namespace ModuleCCAM {

double ConvertitEnDouble(const QString &texte)
{
    if (const auto d = LitNombreRegional(texte))
        return *d;
    // Written with the other decimal separator: swap the last one and retry.
    const qsizetype i = std::max(texte.lastIndexOf('.'), texte.lastIndexOf(','));
    if (i < 0)
        return 0;
    QString autre = texte;
    autre[i] = texte.at(i) == '.' ? ',' : '.';
    return LitNombreRegional(autre).value_or(0);
}

QString NormaliseMontant(const QString &texte)
{
    QString t = SupprimeEspaces(texte).toUpper();
    if (t.isEmpty())
        return QString();
    // The currency letter and what follows it are not part of the amount.
    qsizetype lettre = t.indexOf('F');
    if (lettre < 0)
        lettre = t.indexOf('E');
    if (lettre >= 0)
        t.truncate(lettre);
    return FormateDecimales(ConvertitEnDouble(t), 2);
}

QString FormateMontant(const QString &texte) { return FormateDecimales(ConvertitEnDouble(NormaliseMontant(texte)), 2); }

} // namespace ModuleCCAM

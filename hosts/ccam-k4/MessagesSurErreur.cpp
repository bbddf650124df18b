/*
 * Writes each message box as a single flushed line, so that a reader can take the stream line by
 * line.
 */
#include "MessagesSurErreur.h"

#include <QRegularExpression>

QString MessagesSurErreur::ligne(Icone icone, const QString &titre, const QString &texte)
{
    const char *nom = icone == Icone::Critique ? "critical" : icone == Icone::Exclamation ? "exclamation" : "information";
    QString t = texte;
    // CR LF comes first in the pattern, so that a pair gives one " / " and not two.
    t.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral(" / "));
    // The three texts are filled in by one call, so a "%2" inside a title is not replaced in turn.
    return QStringLiteral("[%1] %2: %3").arg(QLatin1String(nom), titre, t);
}

void MessagesSurErreur::afficher(Icone icone, const QString &titre, const QString &texte)
{
    const QByteArray l = (m_prefixe + ligne(icone, titre, texte)).toUtf8() + '\n';
    std::fwrite(l.constData(), 1, static_cast<size_t>(l.size()), m_flux);
    std::fflush(m_flux);
}

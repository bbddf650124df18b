/*
 * Flattens a box to "title : text", with CR LF pairs as " / ", then keeps and prints it.
 */
#include "MessagesConsole.h"

#include <cstdio>

void MessagesConsole::afficher(Icone, const QString &titre, const QString &texte)
{
    QString ligne = titre + QStringLiteral(" : ") + texte;
    ligne.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    m_affiches.append(ligne);
    std::fprintf(stderr, "ccam-demo: boîte « %s »\n", qUtf8Printable(ligne));
}

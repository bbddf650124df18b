/*
 * Runs a list of methods over a stream of act codes, with one output line for each code that is
 * not blank. Each code is written into the control, the methods are called in order, and their
 * results are joined into a line flushed before the next code is read. The same control serves the
 * whole batch, so its other properties must be set before executeLot is called.
 */
#include "Lot.h"

#include "MessagesSurErreur.h"
#include "ctlCCAM_K4.h"

#include <cstdlib>
#include <vector>

#include <stdio.h> // getline

namespace {

void ecritLigne(std::FILE *flux, const QString &texte)
{
    const QByteArray octets = texte.toUtf8() + '\n';
    std::fwrite(octets.constData(), 1, static_cast<size_t>(octets.size()), flux);
    std::fflush(flux); // a reader at the other end of a pipe gets each code's line at once
}

// One line of `flux` without its line break (LF or CR LF); false at the end.
bool litLigne(std::FILE *flux, QString &ligne)
{
    // getline allocates and grows this buffer, and may do so even when it reports the end, so both
    // ways out free it.
    char *tampon = nullptr;
    size_t capacite = 0;
    ssize_t n = getline(&tampon, &capacite, flux);
    if (n < 0) {
        std::free(tampon);
        return false;
    }
    if (n > 0 && tampon[n - 1] == '\n')
        --n;
    if (n > 0 && tampon[n - 1] == '\r')
        --n;
    ligne = QString::fromUtf8(tampon, n);
    std::free(tampon);
    return true;
}

} // namespace

QString champ(QString texte)
{
    for (QChar &c : texte)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return texte;
}

bool executeLot(ctlCCAM_K4 &controle, std::FILE *codes, const QStringList &methodes, MessagesSurErreur &messages,
                std::FILE *sortie, std::FILE *erreurs)
{
    // Names are resolved once, before the loop; ids[i] stays paired with methodes[i].
    std::vector<int32_t> ids;
    for (const QString &m : methodes)
        ids.push_back(ctlCCAM_K4::IdDeNom(m));
    const int32_t idCode = ctlCCAM_K4::IdDeNom(QStringLiteral("CodeCCAMSelected"));

    bool sansErreur = true;
    QString code;
    while (litLigne(codes, code)) {
        if (code.trimmed().isEmpty())
            continue;
        // The code goes to the engine as written, like --code.
        controle.Ecrire(idCode, code);
        // Set before the calls, because a box shown inside a method is written at once and must
        // already carry the code.
        const QString prefixe = champ(code) + '\t';
        messages.setPrefixe(prefixe);
        QString ligne = champ(code);
        for (qsizetype i = 0; i < methodes.size(); ++i) {
            const auto r = controle.Invoquer(ids[static_cast<size_t>(i)]);
            // The tab is added whether or not the call succeeds, so columns stay aligned: if the
            // second of three methods fails, the line is code, r1, an empty field, r3.
            ligne += '\t';
            if (r.ok) {
                ligne += champ(r.valeur.toString());
            } else {
                sansErreur = false;
                ecritLigne(erreurs, prefixe + QStringLiteral("[automation %1] %2: %3")
                                                  .arg(r.codeErreur)
                                                  .arg(methodes.at(i), champ(r.texteErreur)));
            }
        }
        messages.setPrefixe(QString());
        ecritLigne(sortie, ligne);
    }
    return sansErreur;
}

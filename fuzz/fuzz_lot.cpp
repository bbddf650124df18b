// The command line and the batch reader of ccam-k4 on the sample database.
// The input is the arguments, one a line, up to a byte 0x01, then the file
// of act codes. The options must be read or refused with a reason; a batch
// must write one line per code line that is not blank, with one field per
// method after the code.
#include "Lot.h"
#include "MessagesSurErreur.h"
#include "Options.h"
#include "Verifie.h"

#include "Services.h"
#include "ctlCCAM_K4.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

std::FILE *gNeant = nullptr;

void sansMessagesQt(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(sansMessagesQt);
    static int argc = 1;
    static char nom[] = "fuzz_lot";
    static char *argv[] = {nom, nullptr};
    static QApplication app(argc, argv);
    gNeant = std::fopen("/dev/null", "w");
    CCAM_VERIFIE(gNeant != nullptr);
    Services::installer(std::make_unique<MessagesSurErreur>(gNeant));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view tout(reinterpret_cast<const char *>(data), size);
    const std::size_t fin = tout.find('\x01');
    QStringList arguments;
    if (fin != 0 && !tout.empty())
        arguments = QString::fromUtf8(tout.data(), static_cast<qsizetype>(std::min(fin, tout.size())))
                        .split(QLatin1Char('\n'));
    QString erreur;
    const auto options = litOptions(arguments, erreur);
    if (!options) {
        CCAM_VERIFIE(!erreur.isEmpty());
        return 0;
    }
    if (options->aide || options->fichierCodes.isEmpty() || fin == std::string_view::npos)
        return 0;
    const std::string_view lignes = tout.substr(fin + 1);
    // fmemopen refuses an empty buffer.
    std::FILE *codes = lignes.empty() ? std::fopen("/dev/null", "r")
                                      : fmemopen(const_cast<char *>(lignes.data()), lignes.size(), "r");
    CCAM_VERIFIE(codes != nullptr);
    char *texte = nullptr;
    size_t taille = 0;
    std::FILE *sortie = open_memstream(&texte, &taille);
    CCAM_VERIFIE(sortie != nullptr);
    {
        ctlCCAM_K4 controle;
        controle.Ecrire(ctlCCAM_K4::IdDeNom(QStringLiteral("CheminSESAMIni")), QStringLiteral(CCAM_FUZZ_SESAM_INI));
        for (const auto &[nom, valeur] : options->proprietes)
            controle.Ecrire(ctlCCAM_K4::IdDeNom(nom), valeur);
        MessagesSurErreur messages(gNeant);
        executeLot(controle, codes, options->methodes, messages, sortie, gNeant);
    }
    std::fclose(codes);
    std::fclose(sortie);

    // The code lines that are not blank, as the batch reads them.
    qsizetype attendues = 0;
    for (std::string_view reste = lignes; !reste.empty();) {
        const std::size_t n = reste.find('\n');
        std::string_view l = reste.substr(0, n);
        reste = n == std::string_view::npos ? std::string_view() : reste.substr(n + 1);
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        attendues += QString::fromUtf8(l.data(), static_cast<qsizetype>(l.size())).trimmed().isEmpty() ? 0 : 1;
    }
    const std::string_view ecrit(texte, taille);
    qsizetype ecrites = 0;
    for (std::string_view reste = ecrit; !reste.empty();) {
        const std::size_t n = reste.find('\n');
        CCAM_VERIFIE(n != std::string_view::npos);
        const std::string_view l = reste.substr(0, n);
        CCAM_VERIFIE(static_cast<qsizetype>(std::count(l.begin(), l.end(), '\t')) == options->methodes.size());
        reste.remove_prefix(n + 1);
        ++ecrites;
    }
    CCAM_VERIFIE(ecrites == attendues);
    std::free(texte);
    return 0;
}

// ccam-k4: drives one ctlCCAM_K4 without a window, for scripts and batch work.

#include "Lot.h"
#include "MessagesSurErreur.h"
#include "Options.h"

#include "Services.h"
#include "ctlCCAM_K4.h"

#include <QApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Scripts can test these values and usage() prints them, so a change here must be made there too.
constexpr int SortieErreurAutomation = 2;
constexpr int SortieUsage = 64; // EX_USAGE
constexpr int SortieEntreeIllisible = 66; // EX_NOINPUT

// One write for the text and its line break, in UTF-8 whatever the system's locale.
void ecrit(std::FILE *flux, const QString &texte)
{
    const QByteArray octets = texte.toUtf8() + '\n';
    std::fwrite(octets.constData(), 1, static_cast<size_t>(octets.size()), flux);
    std::fflush(flux); // results already printed stay if a later method fails
}

// Standard error carries the boxes and the errors, one line each: Qt's own
// warnings (a missing runtime folder...) would mix into them.
void filtreMessagesQt(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        ecrit(stderr, message);
}

} // namespace

// The command line and the codes file are checked before Qt starts, so a faulty call ends without
// creating an application or a control. After that the order matters: platform, application,
// message service, control, properties, then the methods.
int main(int argc, char *argv[])
{
    // Decoded by hand because QCoreApplication::arguments() needs an application, which does not
    // exist yet.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString erreur;
    const auto options = litOptions(arguments, erreur);
    if (!options) {
        ecrit(stderr, QStringLiteral("ccam-k4 : %1\n").arg(erreur) + usage());
        return SortieUsage;
    }
    if (options->aide) {
        ecrit(stdout, usage());
        return 0;
    }
    // Stays null for a single run; this pointer is what selects the batch further down.
    std::FILE *codes = nullptr;
    if (options->fichierCodes == QLatin1String("-")) {
        codes = stdin;
    } else if (!options->fichierCodes.isEmpty()) {
        codes = std::fopen(QFile::encodeName(options->fichierCodes).constData(), "rb");
        if (codes == nullptr) {
            ecrit(stderr, QStringLiteral("ccam-k4 : impossible de lire %1 : %2")
                              .arg(options->fichierCodes, QString::fromLocal8Bit(std::strerror(errno))));
            return SortieEntreeIllisible;
        }
    }

    // The platform is chosen while QApplication is being constructed, so the variable must be set
    // before it. A value given by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Our arguments are not Qt's: give it none of them.
    qInstallMessageHandler(filtreMessagesQt);
    // QApplication keeps a reference to this count, so it must be a variable that lives as long as
    // the application.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    auto messages = std::make_unique<MessagesSurErreur>(stderr);
    // Taken before the move: Services then owns the object, and the batch still needs it to set
    // the prefix of each line.
    MessagesSurErreur &boites = *messages;
    Services::installer(std::move(messages));

    ctlCCAM_K4 controle;
    for (const auto &[nom, valeur] : options->proprietes) {
        const auto r = controle.Ecrire(ctlCCAM_K4::IdDeNom(nom), valeur);
        // A refused property stops the run before any method is called, as the results would rest
        // on settings other than those asked for.
        if (!r.ok) {
            ecrit(stderr, r.texteErreur);
            return SortieErreurAutomation;
        }
    }
    if (codes != nullptr) {
        const bool sansErreur = executeLot(controle, codes, options->methodes, boites, stdout, stderr);
        // Only a stream opened here is closed.
        if (codes != stdin)
            std::fclose(codes);
        return sansErreur ? 0 : SortieErreurAutomation;
    }
    for (const QString &methode : options->methodes) {
        const auto r = controle.Invoquer(ctlCCAM_K4::IdDeNom(methode));
        // Unlike a batch, a single run stops at the first error: results already printed stay,
        // later methods are not called and --dump writes nothing.
        if (!r.ok) {
            ecrit(stderr, r.texteErreur);
            return SortieErreurAutomation;
        }
        ecrit(stdout, r.valeur.toString());
    }
    if (options->dump)
        for (const auto &m : ctlCCAM_K4::Membres())
            if (m.propriete)
                ecrit(stdout, QStringLiteral("%1=%2").arg(QLatin1String(m.nom), controle.Lire(m.id).valeur.toString()));
    return 0;
}

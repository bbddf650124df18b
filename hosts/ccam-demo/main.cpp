// ccam-demo: a small host of the ctlCCAM_K4 control.
//   ccam-demo                       the window, on the sample database
//   ccam-demo --ini PATH            the window, on another SESAM.ini
//   ccam-demo --screenshot DIR      writes the six screenshots into DIR and exits
//   --verbose                       also Qt's own warnings and the font drawn

#include "Captures.h"
#include "CheminsDemo.h"
#include "FenetreDemo.h"

#include <QApplication>
#include <QByteArray>
#include <QCommandLineParser>
#include <QFont>

#include <cstdio>

namespace {

// Qt's warnings (no XDG_RUNTIME_DIR, a missing font...) look like errors to a
// newcomer: without --verbose only critical messages are written.
void MessagesQtCritiquesSeuls(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

bool Bavard(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--verbose")
            return true;
    return false;
}

// Screenshots and help need nobody's screen: without a display they use the
// offscreen platform rather than fail to start.
void SansEcranSiInutile(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
        || qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--screenshot" || argument.startsWith("--screenshot=") || argument == "--help"
            || argument == "-h") {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return;
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    SansEcranSiInutile(argc, argv);
    const bool bavard = Bavard(argc, argv); // before the application, which may warn already
    if (!bavard)
        qInstallMessageHandler(MessagesQtCritiquesSeuls);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ccam-demo"));
    QApplication::setFont(QFont(QStringLiteral("Arial"), 9));

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Hôte de démonstration du contrôle ctlCCAM_K4"));
    options.addHelpOption();
    const QCommandLineOption captures(QStringLiteral("screenshot"),
                                      QStringLiteral("Écrit demo-host.png, selection.png, about.png et zoom.png "
                                                     "dans <dossier>, sans utilisateur, puis s'arrête."),
                                      QStringLiteral("dossier"));
    const QCommandLineOption ini(QStringLiteral("ini"),
                                 QStringLiteral("Fichier SESAM.ini à utiliser (par défaut, la base d'exemple)."),
                                 QStringLiteral("chemin"));
    const QCommandLineOption details(QStringLiteral("verbose"),
                                     QStringLiteral("Écrit aussi les avertissements de Qt et la police utilisée."));
    options.addOption(captures);
    options.addOption(ini);
    options.addOption(details);
    options.process(application);

    const QString cheminIni = options.isSet(ini) ? options.value(ini) : IniExemple();
    if (options.isSet(captures))
        return EcrireCaptures(options.value(captures), cheminIni, bavard);

    FenetreDemo fenetre(cheminIni);
    fenetre.show();
    return application.exec();
}

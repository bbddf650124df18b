// ccam-demo: a small host of the ctlCCAM_K4 control.
//   ccam-demo                       the window, on the sample database
//   ccam-demo --ini PATH            the window, on another SESAM.ini
//   ccam-demo --screenshot DIR      writes the six screenshots into DIR and exits

#include "Captures.h"
#include "CheminsDemo.h"
#include "FenetreDemo.h"

#include <QApplication>
#include <QByteArray>
#include <QCommandLineParser>
#include <QFont>

namespace {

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
    options.addOption(captures);
    options.addOption(ini);
    options.process(application);

    const QString cheminIni = options.isSet(ini) ? options.value(ini) : IniExemple();
    if (options.isSet(captures))
        return EcrireCaptures(options.value(captures), cheminIni);

    FenetreDemo fenetre(cheminIni);
    fenetre.show();
    return application.exec();
}

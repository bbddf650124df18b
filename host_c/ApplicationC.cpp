#include "ApplicationC.h"

#include "ErreurC.h"
#include "ccam_selector_c.h"

#include <QApplication>
#include <QThread>

#include <clocale>
#include <string>

namespace interface_c {
namespace {

int creeApplication()
{
    // Without a screen Qt would end the process; tell the host instead.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return echec(CCAM_CTL_ERREUR_APPLICATION,
                     QStringLiteral("Aucun écran : DISPLAY, WAYLAND_DISPLAY et QT_QPA_PLATFORM sont vides "
                                    "(QT_QPA_PLATFORM=offscreen pour travailler sans écran)"));
    // QApplication keeps references to these for its whole life.
    static int argc = 1;
    static char nom[] = "ccam_selector_c";
    static char *argv[] = {nom, nullptr};
    // Qt sets the C locale from the environment; the host's printf and strtod
    // must keep working as the host set them.
    const char *avant = std::setlocale(LC_ALL, nullptr);
    const std::string locale = avant != nullptr ? avant : "C";
    new QApplication(argc, argv); // never destroyed: controls may be created until the process ends
    std::setlocale(LC_ALL, locale.c_str());
    return CCAM_CTL_OK;
}

} // namespace

int verifieApplication(bool creer)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app == nullptr) {
        if (!creer)
            return echec(CCAM_CTL_ERREUR_APPLICATION,
                         QStringLiteral("Aucune application Qt : créez d'abord un contrôle (ccam_ctl_creer)"));
        return creeApplication();
    }
    if (qobject_cast<QApplication *>(app) == nullptr)
        return echec(CCAM_CTL_ERREUR_APPLICATION,
                     QStringLiteral("L'application Qt de ce processus n'a pas d'interface graphique "
                                    "(QCoreApplication) : le contrôle demande une QApplication"));
    if (QThread::currentThread() != app->thread())
        return echec(CCAM_CTL_ERREUR_FIL,
                     QStringLiteral("Appel depuis un autre fil d'exécution que celui de l'application Qt : "
                                    "le contrôle ne s'emploie que depuis ce fil"));
    return CCAM_CTL_OK;
}

} // namespace interface_c

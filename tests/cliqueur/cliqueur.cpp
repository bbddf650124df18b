/*
 * Clicks a named button in a named window from a 10 ms timer, which keeps firing inside a modal
 * dialog's own event loop while the caller is blocked. Arming resets the single shared state; each
 * tick then looks for the window, clicks once, and waits for the window to go. The verdict stops
 * the timer and stays readable until the next arming.
 */
#include "cliqueur.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <string>

namespace {

struct Etat {
    QString fenetre, bouton;
    int delai = 0;
    // Becomes null when the window is destroyed, so a later tick can test it without touching a
    // deleted widget.
    QPointer<QWidget> cible;
    QDeadlineTimer echeance;
    bool clique = false;
    bool reussi = false;
    std::string raison = "jamais armé";
    QTimer *sonde = nullptr;
};

Etat &etat()
{
    static Etat e;
    return e;
}

QWidget *fenetreVisible(const QString &nom)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == nom && w->isVisible())
            return w;
    return nullptr;
}

void fermeLesModales()
{
    // Bounded, since a dialog that refuses to close would remain the active modal widget and keep
    // the loop going forever.
    for (int i = 0; i < 20; ++i) {
        QWidget *m = QApplication::activeModalWidget();
        if (m == nullptr)
            break;
        if (auto *d = qobject_cast<QDialog *>(m))
            d->reject();
        else
            m->close();
    }
    // Catches the awaited window when it was shown without being modal.
    if (QWidget *w = fenetreVisible(etat().fenetre))
        w->close();
}

void termine(bool reussi, const char *raison)
{
    Etat &e = etat();
    e.reussi = reussi;
    e.raison = raison;
    // Stopped before the windows are closed, so no further tick arrives if closing one runs an
    // event loop.
    e.sonde->stop();
    if (!reussi)
        fermeLesModales();
}

void sonder()
{
    Etat &e = etat();
    if (!e.clique) {
        QWidget *w = fenetreVisible(e.fenetre);
        if (w == nullptr) {
            if (e.echeance.hasExpired())
                termine(false, "la fenêtre ne s'est pas ouverte à temps");
            return;
        }
        auto *b = w->findChild<QAbstractButton *>(e.bouton);
        if (b == nullptr || !b->isEnabled()) {
            termine(false, "bouton introuvable ou inactif");
            return;
        }
        // The state is set before click(), which runs the button's slots synchronously. If a slot
        // opens a modal loop, the timer ticks again inside it and must find clique already true,
        // or it would click twice. The window gets a fresh delay to close: with 300 ms, up to 300
        // to appear and 300 more after the click.
        e.cible = w;
        e.clique = true;
        e.echeance = QDeadlineTimer(e.delai);
        b->click();
    }
    // The click usually closes the window at once, and the modal loop with it.
    if (e.cible.isNull() || !e.cible->isVisible())
        termine(true, "");
    else if (e.echeance.hasExpired())
        termine(false, "la fenêtre est restée ouverte après le clic");
}

} // namespace

extern "C" int cliqueur_armer(const char *fenetre, const char *bouton, int delai_ms)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() != app->thread())
        return -1;
    Etat &e = etat();
    if (e.sonde == nullptr)
        e.sonde = new QTimer(app);
    // Drops the connection left by an earlier arming; otherwise sonder would run once per arming
    // at each tick.
    e.sonde->disconnect();
    QObject::connect(e.sonde, &QTimer::timeout, &sonder);
    e.fenetre = QString::fromUtf8(fenetre);
    e.bouton = QString::fromUtf8(bouton);
    e.delai = delai_ms;
    e.echeance = QDeadlineTimer(delai_ms);
    e.clique = false;
    e.reussi = false;
    e.raison = "la fenêtre ne s'est pas ouverte";
    e.sonde->start(10);
    return 0;
}

extern "C" int cliqueur_reussi(void) { return etat().reussi ? 1 : 0; }
// The pointer refers to the shared string, so copy the text if it is needed after the next arming.
extern "C" const char *cliqueur_raison(void) { return etat().raison.c_str(); }

#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Drives a real exec(). Call before exec(): once `dialogue` is the active
// modal window, `action` runs on it. A dialogue still open after `delaiMs`
// is closed, so a failed check can never leave the test blocked in exec().
struct SuiviModal {
    bool actionFaite = false;
    bool fermeParDelai = false;
};

inline std::shared_ptr<SuiviModal> QuandModal(QWidget *dialogue, std::function<void()> action, int delaiMs = 5000)
{
    auto suivi = std::make_shared<SuiviModal>();
    auto chrono = std::make_shared<QElapsedTimer>();
    chrono->start();
    QPointer<QWidget> cible(dialogue);
    auto *minuterie = new QTimer;
    QObject::connect(minuterie, &QTimer::timeout, [=] {
        auto finir = [minuterie] {
            minuterie->stop();
            minuterie->deleteLater();
        };
        if (!cible)
            return finir();
        if (!suivi->actionFaite && QApplication::activeModalWidget() == cible.data()) {
            suivi->actionFaite = true;
            action();
        }
        if (suivi->actionFaite && !cible->isVisible())
            return finir();
        if (chrono->elapsed() > delaiMs) {
            suivi->fermeParDelai = cible->isVisible();
            cible->close();
            finir();
        }
    });
    minuterie->start(20);
    return suivi;
}

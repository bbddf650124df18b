#pragma once

// Drives a dialog that runs its own exec(): a poll waits for the modal window
// named `nom`, runs the test's action on it once, then closes it if the
// action left it open, so a failed check inside the action cannot hang the
// test.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

class PiloteDialogue {
public:
    PiloteDialogue(const QString &nom, std::function<void(QDialog &)> action)
        : m_nom(nom), m_action(std::move(action))
    {
        QObject::connect(&m_sonde, &QTimer::timeout, [this] { sonder(); });
        m_sonde.start(5);
    }
    ~PiloteDialogue() { m_sonde.stop(); }
    PiloteDialogue(const PiloteDialogue &) = delete;
    PiloteDialogue &operator=(const PiloteDialogue &) = delete;

    int fois() const { return m_fois; }

private:
    void sonder()
    {
        auto *dialogue = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialogue || dialogue->objectName() != m_nom || !dialogue->isVisible())
            return;
        if (m_fois++ == 0)
            m_action(*dialogue);
        if (dialogue->isVisible())
            dialogue->reject();
    }

    QString m_nom;
    std::function<void(QDialog &)> m_action;
    QTimer m_sonde;
    int m_fois = 0;
};

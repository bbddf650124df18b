/*
 * Turns an AutomationError caught in a dialog's handler into a rejected close, and keeps the error
 * readable through erreur().
 */
#include "GardeErreurAutomation.h"

#include <QDialog>
#include <QMetaObject>

#include <utility>

GardeErreurAutomation::GardeErreurAutomation(QDialog &dialogue, std::function<void()> oublierChoix)
    : m_dialogue(dialogue), m_oublierChoix(std::move(oublierChoix))
{
}

void GardeErreurAutomation::abandonner(const AutomationError &erreur)
{
    if (!m_erreur)
        m_erreur = erreur;
    m_oublierChoix();
    // Queued: during the loading, exec() has not started its loop yet.
    QDialog *dialogue = &m_dialogue;
    // The qualified done() bypasses an override in the dialog's class.
    QMetaObject::invokeMethod(dialogue, [dialogue] { dialogue->QDialog::done(QDialog::Rejected); },
                              Qt::QueuedConnection);
}

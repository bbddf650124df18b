// The message a result list shows, centred in its viewport, when a new search
// found no act. It is no row of the list and lets every click through.
#pragma once
#include <QLabel>

class QAbstractScrollArea;

class EtiquetteAucunActe : public QLabel {
public:
    EtiquetteAucunActe(QAbstractScrollArea *liste, const QString &nom);

    static QString Texte();

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void showEvent(QShowEvent *evenement) override;

private:
    void centrer();
};

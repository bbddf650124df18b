#pragma once

#include <QDialog>
#include <QRect>

class QPlainTextEdit;
class QPushButton;

// Shows a long text in a box the user can read at leisure and resize.
// Callers hand the text over with InitTexte, then exec() the shared instance.
class frmZoom : public QDialog {
public:
    // Created on first use and kept for the life of the process.
    static frmZoom &instance();

    void InitTexte(const QString &strTexte);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    frmZoom();
    void cdmGestionAlertes_Click();
    // What the resizer did: each child keeps its share of the client area.
    void placerEnfants();

    QPlainTextEdit *txtZoom;
    QPushButton *cdmGestionAlertes;
};

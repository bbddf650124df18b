#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The about box: version and date of the CCAM base as the engine reports
// them, the tariff grid in use and a link to the public CCAM reference page.
// Shown modally from the selection dialog, inside its engine connection.
class APropos : public QDialog {
public:
    // Created on first use and kept for the life of the process.
    static APropos &instance();

    // The reference page's address, a build setting.
    static QString AdresseSiteCCAM();

    // Loading runs each time the box is shown, before it appears.
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    APropos();
    void Form_Load();
    void cmdOK_Click();
    void lblLienSiteCCAM_Click();

    QLabel *Label1;
    QLineEdit *VersionTXT;
    QLabel *Label2;
    QLineEdit *DateTXT;
    QLabel *Label3;
    QLineEdit *tXtGrille;
    QPushButton *cmdOK;
    QLabel *lblLienSiteCCAM;
};

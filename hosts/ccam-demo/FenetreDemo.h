#pragma once

#include <QStringList>
#include <QWidget>

class ctlCCAM_K4;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTableWidget;

// The demo host's window: one control, an editor for each property a host
// sets, one button per method, the last result and all the properties.
class FenetreDemo : public QWidget {
public:
    // Properties and methods in the order of the control's interface.
    static const QStringList &Proprietes();
    static const QStringList &Methodes();

    // What the editors start with besides the path: the general practice
    // specialty and its sector 1 grid, so a first Start has a specialty the
    // engine knows and prices to show.
    static constexpr int SpecialiteParDefaut = 1;
    static QString GrilleParDefaut() { return QStringLiteral("9"); }

    explicit FenetreDemo(const QString &cheminIni, QWidget *parent = nullptr);

    ctlCCAM_K4 &controle() { return *m_controle; }
    QVariant propriete(const char *nom) const;

    // Copies the editors into the control, calls `methode`, then shows its
    // result and every property. An automation error is shown in a box.
    // Returns false when the call ended with an error.
    bool appeler(const QString &methode);

    // Writes a property into the control and its editor.
    void definir(const char *propriete, const QVariant &valeur);

private:
    void editeursVersControle();
    void controleVersAffichage();

    ctlCCAM_K4 *m_controle;
    QLineEdit *m_cheminIni;
    QSpinBox *m_useSrt;
    QSpinBox *m_specialite;
    QLineEdit *m_dateReference;
    QLineEdit *m_grille;
    QLineEdit *m_code;
    QLineEdit *m_modificateurs;
    QPlainTextEdit *m_resultat;
    QTableWidget *m_proprietes;
};

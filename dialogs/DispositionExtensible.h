#pragma once

// Places a dialog's controls from their design rectangles when the dialog is
// larger than its design size: each control follows a rule that says which
// share of the extra width dx and height dy moves it and widens it. At the
// design size every control stays at its design rectangle.

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

// Shares of dx and dy taken by the left, the top, the width and the height.
struct RegleDisposition {
    double gauche, haut, largeur, hauteur;
};

class DispositionExtensible {
public:
    using Regle = RegleDisposition;
    static constexpr Regle Fixe{0, 0, 0, 0};
    static constexpr Regle Etire{0, 0, 1, 1};
    static constexpr Regle Elargi{0, 0, 1, 0};
    static constexpr Regle Descend{0, 1, 0, 0};
    static constexpr Regle DescendElargi{0, 1, 1, 0};
    static constexpr Regle Droite{1, 0, 0, 0};
    static constexpr Regle Coin{1, 1, 0, 0};
    static constexpr Regle Abaisse{0, 0, 0, 1}; // grows in height only

    explicit DispositionExtensible(QSize conception) : m_conception(conception) {}

    QSize conception() const { return m_conception; }

    // The control's current geometry is its design rectangle.
    void ajouter(QWidget *controle, Regle regle);
    // A new design rectangle (a control the dialog moves itself), placed now.
    void redefinir(QWidget *controle, const QRect &conception);
    // The control's current geometry, taken back to the design size, becomes
    // its design rectangle (a control that resized itself).
    void reprendre(QWidget *controle);

    // Places every control for a dialog of this size (never below the design).
    void appliquer(QSize taille);

    // The design rectangle kept for the control (its geometry if it has none).
    QRect conception(const QWidget *controle) const;

    int dx() const { return m_dx; }
    int dy() const { return m_dy; }
    // Where a rectangle of the design goes with this rule, at the current size.
    QRect place(const QRect &conception, Regle regle) const;

private:
    struct Entree {
        QPointer<QWidget> controle;
        QRect conception;
        Regle regle;
    };

    QSize m_conception;
    int m_dx = 0, m_dy = 0;
    QHash<QWidget *, qsizetype> m_index;
    QList<Entree> m_entrees;
};

/*
 * Keeps a design rectangle and a rule for each control, and computes every placement from that
 * rectangle, never from the previous placement, so rounding does not build up over successive
 * resizes. appliquer sets the extra width and height that the other methods then use. Entries are
 * replaced in place and never removed, which keeps the positions stored in m_index valid.
 */
#include "DispositionExtensible.h"

#include <QtMath>

#include <algorithm>

namespace {
int part(double facteur, int extra) { return qRound(facteur * extra); }
} // namespace

void DispositionExtensible::ajouter(QWidget *controle, Regle regle)
{
    const QRect conception = controle->geometry();
    if (const auto it = m_index.constFind(controle); it != m_index.cend()) {
        m_entrees[*it] = {controle, conception, regle};
        return;
    }
    m_index.insert(controle, m_entrees.size());
    m_entrees.append({controle, conception, regle});
}

void DispositionExtensible::redefinir(QWidget *controle, const QRect &conception)
{
    const auto it = m_index.constFind(controle);
    if (it == m_index.cend()) {
        // A control without a rule is simply put where asked and is not registered.
        controle->setGeometry(conception);
        return;
    }
    Entree &e = m_entrees[*it];
    e.conception = conception;
    controle->setGeometry(place(conception, e.regle));
}

void DispositionExtensible::reprendre(QWidget *controle)
{
    const auto it = m_index.constFind(controle);
    if (it == m_index.cend())
        return;
    Entree &e = m_entrees[*it];
    const QRect g = controle->geometry();
    // Inverse of place: with 100 extra pixels and the rule Elargi, a control now 300 wide gets a
    // design width of 200.
    e.conception = QRect(g.x() - part(e.regle.gauche, m_dx), g.y() - part(e.regle.haut, m_dy),
                         g.width() - part(e.regle.largeur, m_dx), g.height() - part(e.regle.hauteur, m_dy));
}

QRect DispositionExtensible::conception(const QWidget *controle) const
{
    const auto it = m_index.constFind(const_cast<QWidget *>(controle));
    return it == m_index.cend() ? controle->geometry() : m_entrees[*it].conception;
}

QRect DispositionExtensible::place(const QRect &c, Regle r) const
{
    return QRect(c.x() + part(r.gauche, m_dx), c.y() + part(r.haut, m_dy), c.width() + part(r.largeur, m_dx),
                 c.height() + part(r.hauteur, m_dy));
}

void DispositionExtensible::appliquer(QSize taille)
{
    m_dx = std::max(0, taille.width() - m_conception.width());
    m_dy = std::max(0, taille.height() - m_conception.height());
    // The QPointer becomes null when its widget is destroyed, so such entries are skipped.
    for (const Entree &e : std::as_const(m_entrees))
        if (e.controle)
            e.controle->setGeometry(place(e.conception, e.regle));
}

#include "ArbreCCAM.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

ArbreCCAM::ArbreCCAM(QWidget *parent) : QTreeWidget(parent)
{
    // One column as wide as the longest text shown so far, never narrower
    // than the view: long labels scroll sideways instead of being cut. It
    // widens with each expansion, from the new rows alone, rather than
    // measuring every row at each layout.
    header()->setStretchLastSection(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTextElideMode(Qt::ElideNone);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) {
        m_dernierOuvert = node;
        elargirPour(node);
    });
}

void ArbreCCAM::elargirPour(QTreeWidgetItem *parent)
{
    int profondeur = rootIsDecorated() ? 1 : 0;
    for (QTreeWidgetItem *p = parent; p; p = p->parent())
        ++profondeur;
    // The delegate's text margins, on both sides.
    const int marges = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const int gauche = profondeur * indentation() + marges;
    const QFontMetrics mesure = fontMetrics();
    // The top level starts a new tree: its width starts again.
    int largeur = parent ? columnWidth(0) : 0;
    const int n = parent ? parent->childCount() : topLevelItemCount();
    for (int i = 0; i < n; ++i) {
        const QTreeWidgetItem *enfant = parent ? parent->child(i) : topLevelItem(i);
        largeur = std::max(largeur, gauche + mesure.horizontalAdvance(enfant->text(0)));
    }
    setColumnWidth(0, std::max(largeur, viewport()->width()));
}

void ArbreCCAM::mousePressEvent(QMouseEvent *event)
{
    QTreeWidget::mousePressEvent(event);
    if (surPression)
        surPression(event->button(), event->position().toPoint());
}

void ArbreCCAM::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class expands or collapses a chapter; the validation runs after.
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && surDoubleClic)
        surDoubleClic();
}

void ArbreCCAM::keyPressEvent(QKeyEvent *event)
{
    // Enter is handled here, not through activated(), which a double click
    // emits too: the act would be validated twice.
    const bool entree = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (entree && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        if (surEntree)
            surEntree(currentItem());
        return;
    }
    // The expand handling also moves the current node (to the node opened,
    // as '*' does for a whole subtree): that is not the keyboard's move.
    QTreeWidgetItem *avant = currentItem();
    m_dernierOuvert = nullptr;
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem *apres = currentItem();
    if (apres && apres != avant && apres != m_dernierOuvert) {
        // Ctrl with an arrow moves the focus only: what is shown must be selected.
        if (!apres->isSelected())
            setCurrentItem(apres);
        if (surDeplacementClavier)
            surDeplacementClavier(apres);
    }
}

bool ArbreCCAM::texteEntierVisible(QTreeWidgetItem *node) const
{
    const QRect place = visualItemRect(node);
    if (place.isEmpty())
        return false;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex index = indexFromItem(node);
    const int voulu = itemDelegateForIndex(index)->sizeHint(option, index).width();
    const int droite = place.left() + voulu;
    return place.left() >= 0 && droite <= place.right() + 1 && droite <= viewport()->width();
}

void ArbreCCAM::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    if (columnWidth(0) < viewport()->width())
        setColumnWidth(0, viewport()->width());
}

bool ArbreCCAM::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *aide = static_cast<QHelpEvent *>(event);
        QTreeWidgetItem *node = itemAt(aide->pos());
        if (node && !texteEntierVisible(node))
            QToolTip::showText(aide->globalPos(), node->text(0), viewport(), visualItemRect(node));
        else
            QToolTip::hideText();
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}

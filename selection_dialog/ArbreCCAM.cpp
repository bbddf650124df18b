#include "ArbreCCAM.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

ArbreCCAM::ArbreCCAM(QWidget *parent) : QTreeWidget(parent)
{
    // One column as wide as its longest shown text, never narrower than the
    // view: long labels scroll sideways instead of being cut.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTextElideMode(Qt::ElideNone);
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
    // Expanding also moves the current node, but not from the keyboard's
    // move: only a change made by this key counts.
    QTreeWidgetItem *avant = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem *apres = currentItem();
    if (apres && apres != avant) {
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
    header()->setMinimumSectionSize(viewport()->width());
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

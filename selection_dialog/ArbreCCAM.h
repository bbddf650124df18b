#pragma once

// The classification tree view: a QTreeWidget that reports the mouse press
// (any button) and the double click of its viewport, empty space included,
// which the plain signals do not; the keyboard's moves of the current node and
// its Enter key; and a tooltip with the whole text of a node that the view
// shows only in part.

#include <QTreeWidget>

#include <functional>

class ArbreCCAM : public QTreeWidget {
public:
    explicit ArbreCCAM(QWidget *parent = nullptr);

    std::function<void(Qt::MouseButton, const QPoint &)> surPression;
    std::function<void()> surDoubleClic;
    // A key moved the current node (arrows, page keys, Home/End, type-ahead).
    std::function<void(QTreeWidgetItem *)> surDeplacementClavier;
    // Return or Enter on the current node (null when there is none).
    std::function<void(QTreeWidgetItem *)> surEntree;

    // Widens the column for the children of `parent` (null: the top level).
    void elargirPour(QTreeWidgetItem *parent);

    // Whether the node's whole text lies in the visible part of the view.
    bool texteEntierVisible(QTreeWidgetItem *node) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    QTreeWidgetItem *m_dernierOuvert = nullptr; // the last node expanded
};

#pragma once

// The classification tree view: a QTreeWidget that reports the mouse press
// (any button) and the double click of its viewport, empty space included,
// which the plain signals do not.

#include <QTreeWidget>

#include <functional>

class ArbreCCAM : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

    std::function<void(Qt::MouseButton, const QPoint &)> surPression;
    std::function<void()> surDoubleClic;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

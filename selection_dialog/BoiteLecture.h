#pragma once

// A read-only text box of the detail panel that shows whole lines only: the
// room left under the last whole line stays blank instead of showing the top
// of the next one, which reads as a cut line. The scroll bar, shown only
// for a text longer than the box, and the zoom give the rest.

#include <QPlainTextEdit>

class BoiteLecture : public QPlainTextEdit {
public:
    explicit BoiteLecture(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ajusterAuxLignes();
    void ajusterBarre();
    int m_lignes = 1; // whole lines the box shows
};

#pragma once

// Hands a widget's events to a function before the widget sees them; the
// function returns true to swallow the event. Owned by the widget it watches.

#include <QEvent>
#include <QObject>

#include <functional>

class FiltreEvenements : public QObject {
public:
    using Fonction = std::function<bool(QEvent *)>;

    static void installer(QObject *surveille, Fonction fonction)
    {
        surveille->installEventFilter(new FiltreEvenements(surveille, std::move(fonction)));
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return m_fonction(event); }

private:
    FiltreEvenements(QObject *parent, Fonction fonction) : QObject(parent), m_fonction(std::move(fonction)) {}

    Fonction m_fonction;
};

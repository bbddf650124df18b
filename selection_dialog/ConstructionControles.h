#pragma once

// Helpers that build the dialog's controls at their design places, shared by
// the files that construct its parts. Every control's objectName is the name
// the dialog's code and its tests use; an element of a control array is
// "name(index)".

#include "Twips.h"

#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QToolButton>

namespace ConstructionControles {

inline QRect twips(int left, int top, int width, int height) { return Twips::rect(left, top, width, height); }

inline QFont arial(double points, bool gras = false)
{
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(points);
    police.setBold(gras);
    return police;
}

template <class W> W *placer(W *widget, const QString &nom, const QRect &place)
{
    widget->setObjectName(nom);
    widget->setGeometry(place);
    return widget;
}

inline QString element(const char *nom, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(nom)).arg(index);
}

inline QGroupBox *cadre(QWidget *parent, const QString &nom, const QRect &place)
{
    auto *frame = placer(new QGroupBox(parent), nom, place);
    frame->setFlat(false);
    return frame;
}

// A caption wider than its design box (the fonts' metrics differ a little
// from one system to another) grows to the right rather than being cut.
template <class W> W *sansCoupure(W *widget)
{
    if (widget->sizeHint().width() > widget->width())
        widget->resize(widget->sizeHint().width(), widget->height());
    return widget;
}

inline QLabel *etiquette(QWidget *parent, const QString &nom, const QString &texte, const QRect &place)
{
    return sansCoupure(placer(new QLabel(texte, parent), nom, place));
}

inline QPushButton *bouton(QWidget *parent, const QString &nom, const QString &texte, const QRect &place)
{
    auto *b = placer(new QPushButton(texte, parent), nom, place);
    // Enter in a text box must not press a button of the dialog.
    b->setAutoDefault(false);
    return b;
}

inline QToolButton *boutonIcone(QWidget *parent, const QString &nom, const QIcon &icone, const QString &bulle,
                                const QRect &place)
{
    auto *b = placer(new QToolButton(parent), nom, place);
    b->setIcon(icone);
    b->setToolTip(bulle);
    return b;
}

inline QLabel *imageTri(QWidget *parent, const QString &nom)
{
    auto *image = placer(new QLabel(parent), nom, twips(0, 0, 180, 105));
    image->hide();
    return image;
}

} // namespace ConstructionControles

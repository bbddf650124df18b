#pragma once

// A small classification scripted into the engine, and helpers to open the
// selection dialog on it and reach its controls by name.
//
//   1 ─┬─ 10 Chapitre A ─┬─ 11 Sous-chapitre A1 ── 111 Paragraphe A11 ── BBBB001
//      │                 └─ 12 Sous-chapitre A2 ── AAAA001, AAAA002
//      ├─ 20 Chapitre B ─── 21 Sous-chapitre B1 ── CCCC001
//      └─ 30 Chapitre C (nothing below)
//
// Act codes come padded to 13 characters, as an engine writes them.

#include "ModuleCCAM.h"
#include "ScriptedEngine.h"
#include "ServicesDeTest.h"
#include "frmSelectCCAM.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace Fixture {

inline QString code13(const QString &code) { return code.leftJustified(13, QLatin1Char(' ')); }

using ScriptedEngine::appelsDe;
using ScriptedEngine::enregistrements;
using ScriptedEngine::reponse;

// Every act passes every filter unless a test says otherwise.
inline void classification()
{
    using ScriptedEngine::setAnswer;
    setAnswer("ArbreNoeudCode_CCAM_K4", enregistrements({{"10", "Chapitre A", ""}, {"20", "Chapitre B", ""},
                                                         {"30", "Chapitre C", ""}}), "1");
    setAnswer("ArbreNoeudCode_CCAM_K4",
              enregistrements({{"11", "Sous-chapitre A1", ""}, {"12", "Sous-chapitre A2", ""}}), "10");
    setAnswer("ArbreNoeudCode_CCAM_K4", enregistrements({{"21", "Sous-chapitre B1", ""}}), "20");
    setAnswer("ArbreNoeudCode_CCAM_K4", enregistrements({{"111", "Paragraphe A11", ""}}), "11");
    setAnswer("NoeudCode_CCAM_K4", enregistrements({{code13("BBBB001"), "Acte A11", ""}}), "111");
    setAnswer("NoeudCode_CCAM_K4",
              enregistrements({{code13("AAAA001"), "Acte un", ""}, {code13("AAAA002"), "Acte deux", ""}}), "12");
    setAnswer("NoeudCode_CCAM_K4", enregistrements({{code13("CCCC001"), "Acte B", ""}}), "21");
    setAnswer("IsSRT_CCAM_K4", reponse(1));
    setAnswer("Activite_CCAM_K4", reponse(1, {"1"}));
    setAnswer("Phase_CCAM_K4", reponse(1, {"0"}));
    setAnswer("TestCodeSpecialite_CCAM_K4", reponse(1));
}

// Module state as Start leaves it for the dialog.
inline void module(int32_t useSrt = 0, const QString &codeActe = QString(13, QLatin1Char(' ')))
{
    using namespace ModuleCCAM;
    gUseSrt = useSrt;
    gTypeSpecialite = 0;
    gSpecialite = 0;
    gLibelleSpecialite.clear();
    gGrilleTarifaire = QStringLiteral("1");
    gDateReference = QStringLiteral("20240315");
    gPrixDisponibles = true;
    gCodeActe = codeActe;
}

// Counts the busy pointer's uses; "busy" while inside occupe()/normal().
struct Pointeur : ServicePointeur {
    int occupations = 0;
    int retours = 0;
    void occupe() override { ++occupations; }
    void normal() override { ++retours; }
};

// A counting pointer in place of the platform's, until retirerPointeur().
inline Pointeur *installerPointeur()
{
    auto p = std::make_unique<Pointeur>();
    Pointeur *installe = p.get();
    Services::installer(std::move(p));
    return installe;
}
inline void retirerPointeur() { Services::installer(std::unique_ptr<ServicePointeur>()); }

// What each test function of a dialog starts from: French regional settings,
// boxes recorded instead of shown, a fresh engine answering with the
// classification above; and how it ends: the dialog closed, the platform's
// services back.
class Banc {
protected:
    std::unique_ptr<ServicesDeTest::Installation> services;

    void preparer(QDate aujourdhui = QDate(2024, 3, 15))
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        services = std::make_unique<ServicesDeTest::Installation>(aujourdhui);
        ScriptedEngine::reset();
        classification();
    }
    void ranger()
    {
        frmSelectCCAM::instance().hide();
        services.reset();
    }

    // The titles of the boxes shown so far, in order.
    QStringList titres() const { return services->titres(); }
};

inline frmSelectCCAM &ouvrir()
{
    frmSelectCCAM &dialogue = frmSelectCCAM::instance();
    dialogue.hide();
    dialogue.show();
    return dialogue;
}

template <class W = QWidget> W *controle(const QString &nom)
{
    W *w = frmSelectCCAM::instance().findChild<W *>(nom);
    if (!w)
        qFatal("no control named %s", qPrintable(nom));
    return w;
}

inline QTreeWidget *arbre() { return controle<QTreeWidget>(QStringLiteral("treCCAM")); }

inline QTreeWidgetItem *noeud(const QString &cle)
{
    QTreeWidget *tree = arbre();
    QList<QTreeWidgetItem *> pile;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        pile << tree->topLevelItem(i);
    while (!pile.isEmpty()) {
        QTreeWidgetItem *n = pile.takeFirst();
        if (n->data(0, Qt::UserRole).toString() == cle)
            return n;
        for (int i = 0; i < n->childCount(); ++i)
            pile << n->child(i);
    }
    return nullptr;
}

inline QStringList cles(const QTreeWidgetItem *parent)
{
    QStringList k;
    for (int i = 0; i < parent->childCount(); ++i)
        k << parent->child(i)->data(0, Qt::UserRole).toString();
    return k;
}

inline void cliquer(QTreeWidgetItem *n, Qt::MouseButton bouton = Qt::LeftButton)
{
    QTreeWidget *tree = arbre();
    tree->scrollToItem(n);
    QTest::mouseClick(tree->viewport(), bouton, {}, tree->visualItemRect(n).center());
}

// Types a text key by key; accented letters as keyClicks cannot send them.
inline void taper(QWidget *w, const QString &texte)
{
    for (QChar c : texte)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace Fixture

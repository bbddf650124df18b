#pragma once

// Small dictionaries scripted into the engine for the three pickers.
//
// Actions (level: key "label" [action to return] comment):
//   1 N1 "Nature un"          [ ]  "Commentaire de la nature"
//   2   N1.T1 "Type un"       [ ]  ""
//   3     G1 "Agrandir"       [A]  "  Augmenter les dimensions  "
//   4       G1.1 "Dilatation" [A]  ""
//   1 N2 "Nature deux"        [ ]  ""
//   2   G2 "Réparer"          [B]  "Restaurer"
// Access modes:  A "Abord ouvert" (comment) ── A1 "par abord", A2 "par incision"
//                B "Endoscopie"             ── B1 "par endoscopie"
// Topographies:  A "Système nerveux"        ── AA "Encéphale", AB "Ventricules"
//                B "Oeil"                   ── BA "Paupière"

#include "ScriptedEngine.h"
#include "ServicesDeTest.h"

#include <QLocale>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

namespace FixtureSelecteurs {

using ScriptedEngine::appelsDe;
using ScriptedEngine::enregistrements;
using ScriptedEngine::reponse;

inline void dictionnaires()
{
    using ScriptedEngine::setAnswer;
    setAnswer("DicoAction_CCAM_K4", enregistrements({{"N1", "Nature un", "Commentaire de la nature"},
                                                     {"N2", "Nature deux", ""}}), "");
    setAnswer("DicoAction_CCAM_K4", enregistrements({{"N1.T1", "Type un", ""}}), "N1");
    setAnswer("DicoAction_CCAM_K4", enregistrements({{"G1", "Agrandir", "  Augmenter les dimensions  "}}), "N1.T1");
    setAnswer("DicoAction_CCAM_K4", enregistrements({{"G1.1", "Dilatation", ""}}), "G1");
    setAnswer("DicoAction_CCAM_K4", enregistrements({{"G2", "Réparer", "Restaurer"}}), "N2");
    setAnswer("ActionARendre_CCAM_K4", reponse(1, {"A"}), "G1");
    setAnswer("ActionARendre_CCAM_K4", reponse(1, {"A"}), "G1.1");
    setAnswer("ActionARendre_CCAM_K4", reponse(1, {"B"}), "G2");

    setAnswer("DicoModeAcces_CCAM_K4",
              enregistrements({{"A", "Abord ouvert", "Accès exposant le site"}, {"B", "Endoscopie", ""}}), "");
    setAnswer("DicoModeAcces_CCAM_K4", enregistrements({{"A1", "par abord", ""}, {"A2", "par incision", ""}}), "A");
    setAnswer("DicoModeAcces_CCAM_K4", enregistrements({{"B1", "par endoscopie", "Par les voies naturelles"}}),
              "B");

    setAnswer("DicoTopographie_CCAM_K4",
              enregistrements({{"A", "Système nerveux", "x"}, {"B", "Oeil", "y"}}), "");
    setAnswer("DicoTopographie_CCAM_K4", enregistrements({{"AA", "Encéphale", ""}, {"AB", "Ventricules", ""}}),
              "A");
    setAnswer("DicoTopographie_CCAM_K4", enregistrements({{"BA", "Paupière", ""}}), "B");
}

inline QString cle(const QTreeWidgetItem *n) { return n->data(0, Qt::UserRole).toString(); }

inline QTreeWidgetItem *noeud(QTreeWidget *tree, const QString &k)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (cle(*it) == k)
            return *it;
    return nullptr;
}

// Every node as "key=text" with its depth in leading dots, in collection order.
inline QStringList plan(QTreeWidget *tree)
{
    QStringList lignes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int profondeur = 0;
        for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
            ++profondeur;
        lignes << QString(profondeur, QLatin1Char('.')) + cle(*it) + QLatin1Char('=') + (*it)->text(0);
    }
    return lignes;
}

class Banc {
protected:
    std::unique_ptr<ServicesDeTest::Installation> services;

    void preparer()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // The previous installation puts the Qt services back when it goes: first.
        services.reset();
        services = std::make_unique<ServicesDeTest::Installation>();
        ScriptedEngine::reset();
        dictionnaires();
    }
    QStringList titres() const { return services->titres(); }
};

} // namespace FixtureSelecteurs

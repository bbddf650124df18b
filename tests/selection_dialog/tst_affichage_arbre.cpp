// What the tree shows of a long chapter and of long labels: the host's act in
// the middle of the view, labels scrolled sideways rather than cut, and a
// tooltip with the whole text of a node shown only in part.

#include "FixtureSelection.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>

using namespace Fixture;
using ScriptedEngine::setAnswer;

namespace {

const QString Long = QStringLiteral("Acte au libellé très long ") + QString(40, QLatin1Char('x')) +
                     QStringLiteral(" avec ") + QString(40, QLatin1Char('y')) + QStringLiteral(" fin du libellé");

QString acte(int i) { return code13(QStringLiteral("AAAA%1").arg(i, 3, 10, QLatin1Char('0'))); }

// Chapter A12 holds 60 acts; the 50th has a label wider than the view.
void chapitreLong()
{
    std::vector<QStringList> actes;
    for (int i = 1; i <= 60; ++i)
        actes.push_back({acte(i), i == 50 ? Long : QStringLiteral("Acte %1").arg(i), ""});
    setAnswer("NoeudCode_CCAM_K4", enregistrements(actes), "12");
}

QTreeWidgetItem *feuille(int i) { return noeud("B" + acte(i)); }

// The tooltip the view shows for a pointer resting on the node, "" for none.
QString bulle(QTreeWidgetItem *n)
{
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("(la bulle précédente reste affichée)");
    QTreeWidget *tree = arbre();
    tree->scrollToItem(n);
    const QPoint ici = tree->visualItemRect(n).topLeft() + QPoint(20, 4);
    QHelpEvent aide(QEvent::ToolTip, ici, tree->viewport()->mapToGlobal(ici));
    QApplication::sendEvent(tree->viewport(), &aide);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class TestAffichageArbre : public QObject, Banc {
    Q_OBJECT

private slots:
    void init()
    {
        preparer();
        chapitreLong();
    }
    void cleanup()
    {
        QToolTip::hideText();
        ranger();
    }

    void acteInitialAuMilieu_data()
    {
        QTest::addColumn<int>("rang");
        QTest::addColumn<bool>("auMilieu"); // the first acts cannot be
        QTest::newRow("40e acte") << 40 << true;
        QTest::newRow("dernier acte") << 60 << false;
        QTest::newRow("premier acte") << 1 << false;
        QTest::newRow("25e acte") << 25 << true;
    }
    void acteInitialAuMilieu()
    {
        QFETCH(int, rang);
        QFETCH(bool, auMilieu);
        module(0, acte(rang));
        setAnswer("ArborescenceCode_CCAM_K4", reponse(1, {"12|10"}));
        ouvrir();
        QTreeWidget *tree = arbre();
        QCOMPARE(tree->currentItem(), feuille(rang));
        const QRect place = tree->visualItemRect(feuille(rang));
        const int hauteur = tree->viewport()->height();
        QVERIFY(place.top() >= 0 && place.bottom() < hauteur);
        if (auMilieu)
            QVERIFY2(qAbs(place.center().y() - hauteur / 2) <= place.height(),
                     qPrintable(QStringLiteral("ligne à %1 sur %2").arg(place.center().y()).arg(hauteur)));
        QCOMPARE(tree->horizontalScrollBar()->value(), 0);
    }

    void libellesEntiers()
    {
        module();
        ouvrir();
        noeud("A10")->setExpanded(true);
        noeud("A12")->setExpanded(true);
        QTreeWidget *tree = arbre();
        QTreeWidgetItem *longue = feuille(50);
        tree->scrollToItem(longue);
        // The column holds the whole text at its depth: the view scrolls sideways.
        const int texte = tree->fontMetrics().horizontalAdvance(longue->text(0));
        QVERIFY(tree->visualItemRect(longue).width() >= texte);
        QVERIFY(tree->horizontalScrollBar()->maximum() > 0);
        // A short row's highlight still spans the view.
        QVERIFY(tree->columnWidth(0) >= tree->viewport()->width());

        QCOMPARE(bulle(longue), longue->text(0));
        QCOMPARE(bulle(feuille(49)), QString());
        QCOMPARE(bulle(noeud("A12")), QString());
        // Scrolled to its end, the long label's start is hidden: the tooltip shows it.
        tree->horizontalScrollBar()->setValue(tree->horizontalScrollBar()->maximum());
        const QPoint ici(tree->viewport()->width() / 2, tree->visualItemRect(feuille(49)).center().y());
        QHelpEvent aide(QEvent::ToolTip, ici, tree->viewport()->mapToGlobal(ici));
        QApplication::sendEvent(tree->viewport(), &aide);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), feuille(49)->text(0));
    }
};

QTEST_MAIN(TestAffichageArbre)
#include "tst_affichage_arbre.moc"

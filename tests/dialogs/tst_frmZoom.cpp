/*
 * Checks the zoom window: the text it shows, the cut of oversized texts, closing it with its
 * button, and the scaling of its two widgets. The tests work on one shared instance, so the text
 * and size left by a test are still there in the next. Widgets are found by object name, which
 * initTestCase() confirms before the other tests use the pointers.
 */
#include "AttenteModale.h"
#include "TexteBorne.h"
#include "frmZoom.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Design rectangles (twips) in a client area of 10260 x 4875.
struct Design {
    const char *nom;
    double left, top, width, height;
};
constexpr Design TxtZoom{"txtZoom", 30, 30, 10185, 4290};
constexpr Design Quitter{"cdmGestionAlertes", 45, 4365, 10155, 495};

// Scales width and height independently. At 1368 x 650 both factors are 1368/10260 = 650/4875 =
// 0.1333, so txtZoom is expected at 4,4 with a size of 1358 x 572.
QRectF attendu(const Design &d, QSize client)
{
    const double fx = client.width() / 10260.0, fy = client.height() / 4875.0;
    return QRectF(d.left * fx, d.top * fy, d.width * fx, d.height * fy);
}

} // namespace

class TestFrmZoom : public QObject {
    Q_OBJECT

private:
    frmZoom &zoom = frmZoom::instance();
    QPlainTextEdit *txtZoom() { return zoom.findChild<QPlainTextEdit *>(QStringLiteral("txtZoom")); }
    QPushButton *quitter() { return zoom.findChild<QPushButton *>(QStringLiteral("cdmGestionAlertes")); }

private slots:
    void initTestCase()
    {
        QVERIFY(txtZoom());
        QVERIFY(quitter());
        QCOMPARE(zoom.windowTitle(), QStringLiteral("Zoom"));
        QCOMPARE(quitter()->text(), QStringLiteral(" &Quitter"));
        QCOMPARE(&frmZoom::instance(), &zoom);
    }

    void afficheExactementLeTexte_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::newRow("note sur plusieurs lignes")
            << QStringLiteral("Avec ou sans anesthésie.\nFacturation : une fois par séance.\n\n— à noter");
        QTest::newRow("espaces intérieurs gardés") << QStringLiteral("a   b\t c");
        QTest::newRow("texte vide remplace le texte de conception") << QString();
        QTest::newRow("texte long") << QString(5000, QLatin1Char('x'));
        QTest::newRow("à la limite") << QString(TexteBorne::Maximum, QLatin1Char('x'));
    }
    void afficheExactementLeTexte()
    {
        QFETCH(QString, texte);
        // The first text makes sure the second really replaces it, which matters most for the
        // empty row.
        zoom.InitTexte(QStringLiteral("texte précédent"));
        zoom.InitTexte(texte);
        QCOMPARE(txtZoom()->toPlainText(), texte);
    }

    void texteEnormeCoupe()
    {
        // One character outside the basic plane near the cut, wherever the
        // notice puts it: never halved.
        QString vu;
        // Moves the character through 50 successive positions, one UTF-16 unit at a time. It takes
        // two units, so a cut that ignored pairs would split it at the position where the two
        // meet.
        for (qsizetype avant = TexteBorne::Maximum - 90; avant < TexteBorne::Maximum - 40; ++avant) {
            const QString enorme = QString(avant, QLatin1Char('a')) + QStringLiteral("\U0001F600") +
                                   QString(1 << 20, QLatin1Char('b'));
            zoom.InitTexte(enorme);
            vu = txtZoom()->toPlainText();
            QVERIFY(vu.size() <= TexteBorne::Maximum);
            QVERIFY(vu.startsWith(QString(1000, QLatin1Char('a'))));
            // The notice gives the length before the cut, in UTF-16 units: avant + 2 + 1048576,
            // with the digits grouped as in the default locale.
            QVERIFY(vu.contains(QStringLiteral("texte coupé : %1 caractères").arg(QLocale().toString(enorme.size()))));
            // The kept text holds no line break, so the first one marks where the cut was made. A
            // high surrogate just before it would be half a character.
            const qsizetype fin = vu.indexOf(QLatin1Char('\n'));
            QVERIFY2(!vu.at(fin - 1).isHighSurrogate(), qPrintable(QString::number(avant)));
        }
        // What the panel already cut goes through the zoom unchanged.
        zoom.InitTexte(vu);
        QCOMPARE(txtZoom()->toPlainText(), vu);
    }

    void quitterFermeLeZoomModal()
    {
        zoom.InitTexte(QStringLiteral("Libellé long de l'acte"));
        bool texteVu = false;
        // Armed before exec(), which blocks until the window closes. Visibility has to be noted
        // inside the action because the window is hidden again afterwards.
        auto suivi = QuandModal(&zoom, [&] {
            texteVu = txtZoom()->isVisible() && txtZoom()->toPlainText() == QStringLiteral("Libellé long de l'acte");
            QTest::mouseClick(quitter(), Qt::LeftButton);
        });
        zoom.exec();
        QVERIFY(suivi->actionFaite);
        QVERIFY(!suivi->fermeParDelai);
        QVERIFY(texteVu);
        QVERIFY(!zoom.isVisible());
        // The shared instance keeps its text once closed.
        QCOMPARE(frmZoom::instance().findChild<QPlainTextEdit *>(QStringLiteral("txtZoom"))->toPlainText(),
                 QStringLiteral("Libellé long de l'acte"));
    }

    // 684 x 325 is the design size at 15 twips a pixel; 1200 x 300 gives different factors across
    // and down.
    void redimensionnerGardeLesProportions_data()
    {
        QTest::addColumn<QSize>("taille");
        QTest::newRow("taille de conception") << QSize(684, 325);
        QTest::newRow("double") << QSize(1368, 650);
        QTest::newRow("plus large que haut") << QSize(1200, 300);
        QTest::newRow("petite") << QSize(300, 150);
    }
    void redimensionnerGardeLesProportions()
    {
        QFETCH(QSize, taille);
        zoom.show();
        zoom.resize(taille);
        // The window system may apply the size later, so wait for it before measuring.
        QTRY_COMPARE(zoom.size(), taille);
        for (const Design &d : {TxtZoom, Quitter}) {
            const QRect reel = zoom.findChild<QWidget *>(QString::fromLatin1(d.nom))->geometry();
            const QRectF voulu = attendu(d, taille);
            // Edges are compared, not sizes, with one pixel allowed for rounding. The right edge
            // is x + width because QRect::right() is one less, whereas QRectF::right() is the true
            // edge.
            QVERIFY2(qAbs(reel.left() - voulu.left()) <= 1 && qAbs(reel.top() - voulu.top()) <= 1
                         && qAbs(reel.x() + reel.width() - voulu.right()) <= 1
                         && qAbs(reel.y() + reel.height() - voulu.bottom()) <= 1,
                     qPrintable(QStringLiteral("%1 : %2,%3 %4x%5 au lieu de %6,%7 %8x%9")
                                    .arg(QLatin1String(d.nom))
                                    .arg(reel.x()).arg(reel.y()).arg(reel.width()).arg(reel.height())
                                    .arg(voulu.x()).arg(voulu.y()).arg(voulu.width()).arg(voulu.height())));
        }
        // Neighbours never overlap and both stay inside the window.
        QVERIFY(txtZoom()->geometry().bottom() < quitter()->geometry().top());
        QVERIFY(zoom.rect().contains(txtZoom()->geometry()));
        QVERIFY(zoom.rect().contains(quitter()->geometry()));
        zoom.hide();
    }
};

QTEST_MAIN(TestFrmZoom)
#include "tst_frmZoom.moc"

// The three pickers enlarged: the tree and the comment take the extra room,
// the buttons keep to the bottom. A program of its own: each shared picker
// keeps its size from one showing to the next.

#include "FixtureSelecteurs.h"
#include "Twips.h"
#include "frmSelectAction.h"
#include "frmSelectModeAcces.h"
#include "frmSelectTopographie.h"

#include <QApplication>
#include <QPushButton>

using namespace FixtureSelecteurs;

// Opens each picker dialog at its design size, enlarges it, and compares every named control's
// rectangle with the one it had before. The data rows choose the dialog, and init() reloads the
// scripted dictionaries before each row. Dialogs come from instance() and outlive a row, so
// m_dialogue records the one in use and cleanup() hides it and shrinks it back.
class TestAgrandissementSelecteurs : public QObject, Banc {
    Q_OBJECT

    QDialog *m_dialogue = nullptr;

    // Any name other than "action" or "mode" gives the topography picker, which is how the "topo"
    // row reaches it.
    static QDialog *dialogue(const QString &nom)
    {
        if (nom == QLatin1String("action"))
            return &frmSelectAction::instance();
        if (nom == QLatin1String("mode"))
            return &frmSelectModeAcces::instance();
        return &frmSelectTopographie::instance();
    }

private slots:
    void init() { preparer(); }
    void cleanup()
    {
        // A failed QCOMPARE returns from agrandi() at once, so the size is restored here rather
        // than at the end of the test. The pointer is still null if the row stopped before
        // choosing its dialog.
        if (m_dialogue) {
            m_dialogue->hide();
            m_dialogue->resize(m_dialogue->minimumSize());
        }
        m_dialogue = nullptr;
    }

    void agrandi_data()
    {
        QTest::addColumn<QString>("selecteur");
        QTest::addColumn<QString>("arbre");
        // Design height in twips, converted by Twips::px before it is compared with widget sizes.
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<bool>("commentaire");
        QTest::newRow("action") << "action" << "treActions" << 7170 << true;
        QTest::newRow("mode") << "mode" << "treModesAcces" << 7170 << true;
        QTest::newRow("topographie") << "topo" << "treTopographies" << 5895 << false;
    }
    void agrandi()
    {
        QFETCH(QString, selecteur);
        QFETCH(QString, arbre);
        QFETCH(int, hauteur);
        QFETCH(bool, commentaire);
        m_dialogue = dialogue(selecteur);
        const QSize conception(Twips::px(8610), Twips::px(hauteur));
        m_dialogue->show();
        QCOMPARE(m_dialogue->size(), conception);
        QCOMPARE(m_dialogue->minimumSize(), conception);
        QVERIFY(m_dialogue->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

        // Keyed by object name, so direct children need distinct names: a duplicate would
        // overwrite the earlier rectangle. Must be filled before the resize below.
        QHash<QString, QRect> avant;
        const QList<QWidget *> enfants = m_dialogue->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *w : enfants)
            avant.insert(w->objectName(), w->geometry());

        m_dialogue->resize(1200, 900);
        // Growth beyond the design size. Below, adjusted(0, 0, dx, dy) keeps the top left corner
        // and stretches, while translated(0, dy) moves a control down unchanged.
        const int dx = 1200 - conception.width(), dy = 900 - conception.height();
        QWidget *tree = m_dialogue->findChild<QWidget *>(arbre);
        QCOMPARE(tree->geometry(), avant.value(arbre).adjusted(0, 0, dx, dy));
        for (const char *b : {"cmdOK(0)", "cmdOK(1)"})
            QCOMPARE(m_dialogue->findChild<QWidget *>(b)->geometry(), avant.value(b).translated(0, dy));
        QCOMPARE(m_dialogue->findChild<QWidget *>("Label1")->geometry(), avant.value("Label1"));
        if (commentaire) {
            // The comment box moves down by dy and widens by dx but keeps its height, so the tree
            // alone absorbs the extra height.
            QCOMPARE(m_dialogue->findChild<QWidget *>("txtCommentaire")->geometry(),
                     avant.value("txtCommentaire").translated(0, dy).adjusted(0, 0, dx, 0));
            for (const char *n : {"imgCommentaire", "lblCommentaire", "cmdZoomCommentaire"})
                QCOMPARE(m_dialogue->findChild<QWidget *>(n)->geometry(), avant.value(n).translated(0, dy));
        }
        // Inside the window, and no two controls over each other.
        for (qsizetype i = 0; i < enfants.size(); ++i) {
            QVERIFY2(m_dialogue->rect().contains(enfants[i]->geometry()), qPrintable(enfants[i]->objectName()));
            // Starting at i + 1 tests each pair once and never a control against itself.
            for (qsizetype j = i + 1; j < enfants.size(); ++j)
                QVERIFY2(!enfants[i]->geometry().intersects(enfants[j]->geometry()),
                         qPrintable(enfants[i]->objectName() + "/" + enfants[j]->objectName()));
        }
        // Closed and shown again: the size stays; back at the design size,
        // every control is at its design place.
        m_dialogue->hide();
        m_dialogue->show();
        QCOMPARE(m_dialogue->size(), QSize(1200, 900));
        m_dialogue->resize(conception);
        for (QWidget *w : enfants)
            QCOMPARE(w->geometry(), avant.value(w->objectName()));
    }
};

QTEST_MAIN(TestAgrandissementSelecteurs)
#include "tst_agrandissement.moc"

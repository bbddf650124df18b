// The selection dialog enlarged: what grows, what moves, what stays. A
// program of its own: the shared dialog keeps its size from one showing to
// the next.

#include "FixtureSelection.h"
#include "ListeResultatsCCAM.h"
#include "Twips.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>

using namespace Fixture;
using ScriptedEngine::setAnswer;

namespace {

const QSize Conception(Twips::px(10995), Twips::px(8475));
const QSize Agrandi(1200, 900);

// The rectangle of a control in the dialog's coordinates.
QRect dansLeDialogue(const QString &nom)
{
    QWidget *w = controle(nom);
    return QRect(w->mapTo(&frmSelectCCAM::instance(), QPoint(0, 0)), w->size());
}

// Visible direct children of `parent`, two by two, that overlap.
QStringList chevauchements(const QWidget *parent)
{
    QList<QWidget *> enfants;
    for (QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            enfants << w;
    QStringList paires;
    for (qsizetype i = 0; i < enfants.size(); ++i)
        for (qsizetype j = i + 1; j < enfants.size(); ++j)
            if (enfants[i]->geometry().intersects(enfants[j]->geometry()))
                paires << enfants[i]->objectName() + QLatin1Char('/') + enfants[j]->objectName();
    return paires;
}

} // namespace

class TestAgrandissement : public QObject, Banc {
    Q_OBJECT

    // Every control's rectangle in the dialog, taken at the design size with
    // the panel showing an act and its note.
    QHash<QString, QRect> m_conception;
    QStringList m_chevauchements;

    void montrerActe()
    {
        cliquer(noeud("B" + code13("AAAA002")));
        QVERIFY(controle("txtNote")->isVisible());
    }
    void ouvrirSurLActe()
    {
        ModuleCCAM::gTypeSpecialite = 1;
        ModuleCCAM::gLibelleSpecialite = QStringLiteral("Chirurgie");
        frmSelectCCAM &dialogue = ouvrir();
        QApplication::setActiveWindow(&dialogue);
        noeud("A12")->setExpanded(true);
        montrerActe();
    }
    static QStringList noms()
    {
        QStringList n;
        for (QWidget *w : frmSelectCCAM::instance().findChildren<QWidget *>())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                n << w->objectName();
        return n;
    }

    // The dialog open on the act, every note answered.
    void ouvrirAvecSesNotes()
    {
        preparer();
        module();
        setAnswer("ArborescenceCode_CCAM_K4", reponse(0));
        setAnswer("Note_CCAM_K4", reponse(1, {"Note de l'acte"}));
        setAnswer("NoteNoeud_CCAM_K4", reponse(1, {"Note du chapitre"}));
        setAnswer("LibelleLong_CCAM_K4", reponse(1, {"Libellé long"}));
        ouvrirSurLActe();
    }

private slots:
    void initTestCase()
    {
        ouvrirAvecSesNotes();
        for (const QString &nom : noms())
            m_conception.insert(nom, dansLeDialogue(nom));
        m_chevauchements = chevauchements(controle("frmSelectCCAM_contenu"));
        QVERIFY(m_chevauchements.contains("FrameArborescence/fraActivite"));
        ranger();
    }
    void init()
    {
        ouvrirAvecSesNotes();
    }
    void cleanup()
    {
        frmSelectCCAM::instance().resize(Conception);
        ranger();
    }

    void fenetre()
    {
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        QCOMPARE(dialogue.size(), Conception);
        QCOMPARE(dialogue.minimumSize(), Conception);
        QVERIFY(dialogue.maximumWidth() > Agrandi.width() && dialogue.maximumHeight() > Agrandi.height());
        QVERIFY(dialogue.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // Never below the design size.
        dialogue.resize(400, 300);
        QCOMPARE(dialogue.size(), Conception);
    }

    void places_data()
    {
        // Shares of dx and dy taken by left, top, width and height.
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QList<double>>("parts");
        const QList<double> etire{0, 0, 1, 1}, descend{0, 1, 0, 0}, coin{1, 1, 0, 0}, fixe{0, 0, 0, 0};
        for (const char *n : {"FrameArborescence", "treCCAM"})
            QTest::newRow(n) << n << etire;
        for (const char *n : {"Label4", "optSearch(0)", "optSearch(3)"})
            QTest::newRow(n) << n << fixe;
        for (const char *n : {"chkActivite(2)", "cboPhase", "lblLibelleLong", "cmdZoomLibelleLong",
                              "LblLibellePrix", "LblLibelleRegroupement", "lblNote", "cmdZoomNote",
                              "fraRestrictionSpecialite", "cmdSearchCCAMParSpecialite"})
            QTest::newRow(n) << n << descend;
        for (const char *n : {"fraActivite", "txtLibelleLong", "txtNote"})
            QTest::newRow(n) << n << QList<double>{0, 1, 1, 0};
        for (const char *n : {"cmdAPropos", "cmdAnnuler(1)", "cmdAnnuler(0)"})
            QTest::newRow(n) << n << coin;
        // In the hidden modes' frames too.
        for (const char *n : {"fpListeCCAMPasaPAS", "fpListeLexicoCCAM", "fpListeSyntheseCCAM"})
            QTest::newRow(n) << n << etire;
        for (const char *n : {"Deb", "cmdEraseDeb", "txtCodeRecherche", "BoutonRechercheSynthese"})
            QTest::newRow(n) << n << fixe;
        QTest::newRow("DebLexico3") << "DebLexico3" << QList<double>{2.0 / 3, 0, 1.0 / 3, 0};
        for (const char *n : {"lblTopographie", "lblModeAcces"})
            QTest::newRow(n) << n << QList<double>{0, 0, 1, 0};
        for (const char *n : {"BoutonRechercheLexico", "RechercheeApprofondieAction(0)", "RechercheApprofondieVoieAcces(1)"})
            QTest::newRow(n) << n << QList<double>{1, 0, 0, 0};
    }
    void places()
    {
        QFETCH(QString, nom);
        QFETCH(QList<double>, parts);
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        dialogue.resize(Agrandi);
        QCOMPARE(dialogue.size(), Agrandi);
        const int dx = Agrandi.width() - Conception.width(), dy = Agrandi.height() - Conception.height();
        const QRect c = m_conception.value(nom);
        const QRect attendu(c.x() + qRound(parts[0] * dx), c.y() + qRound(parts[1] * dy),
                            c.width() + qRound(parts[2] * dx), c.height() + qRound(parts[3] * dy));
        QCOMPARE(dansLeDialogue(nom), attendu);
        // Back at the design size, every control is at its design place.
        dialogue.resize(Conception);
        QCOMPARE(dansLeDialogue(nom), c);
    }

    void modesAgrandis_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("liste");
        QTest::newRow("Lexico") << 1 << "fpListeLexicoCCAM";
        QTest::newRow("Pas à pas") << 2 << "fpListeCCAMPasaPAS";
        QTest::newRow("Synthèse du code") << 3 << "fpListeSyntheseCCAM";
    }
    void modesAgrandis()
    {
        // Each mode's frame and list take the whole extra room; nothing in the
        // frame overlaps; its right-hand controls keep their margin.
        QFETCH(int, mode);
        QFETCH(QString, liste);
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(mode))->click();
        dialogue.resize(Agrandi);
        const int dx = Agrandi.width() - Conception.width(), dy = Agrandi.height() - Conception.height();
        const QRect c = m_conception.value(liste), r = dansLeDialogue(liste);
        QCOMPARE(r, QRect(c.topLeft(), c.size() + QSize(dx, dy)));
        QWidget *cadre = controle(liste)->parentWidget();
        QCOMPARE(cadre->size(), m_conception.value(cadre->objectName()).size() + QSize(dx, dy));
        // The display and the entry box over it share one place by design.
        QCOMPARE(chevauchements(cadre), mode == 3 ? QStringList{"txtCodeRecherche/txtCodeRechercheSaisi"} : QStringList());
        if (mode == 1) {
            // The three term boxes share the extra width, in their order.
            int droite = 0;
            for (int i = 1; i <= 3; ++i) {
                const QString n = QStringLiteral("DebLexico%1").arg(i);
                QVERIFY(qAbs(dansLeDialogue(n).width() - m_conception.value(n).width() - dx / 3) <= 1);
                QVERIFY(dansLeDialogue(n).left() > droite);
                droite = dansLeDialogue(n).right();
            }
            QCOMPARE(dansLeDialogue("BoutonRechercheLexico"),
                     m_conception.value("BoutonRechercheLexico").translated(dx, 0));
        }
        // Switching again leaves the places as they are.
        controle<QRadioButton>("optSearch(0)")->click();
        controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(mode))->click();
        QCOMPARE(dansLeDialogue(liste), r);
        if (mode == 1)
            QCOMPARE(dansLeDialogue("DebLexico1").width(), m_conception.value("DebLexico1").width() + qRound(dx / 3.0));
    }

    void colonnesEtImageDeTri()
    {
        // The label column takes the list's extra width; the sort picture
        // follows the code column's header.
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        controle<QRadioButton>("optSearch(2)")->click();
        auto *liste = controle<ListeResultatsCCAM>("fpListeCCAMPasaPAS");
        QHeaderView *entete = liste->header();
        const int libelle = entete->sectionSize(0), code = entete->sectionSize(1);
        QTest::mouseClick(entete->viewport(), Qt::LeftButton, {},
                          QPoint(entete->sectionViewportPosition(1) + 10, entete->height() / 2));
        QCOMPARE(liste->ColSorted(1), int(ListeResultatsCCAM::Croissant));
        QWidget *image = controle("picSortedPasaPas");
        QVERIFY(image->isVisible());
        const auto surEnTete = [&] {
            return image->pos() == QPoint(liste->x() + liste->GaucheCellule(1) + Twips::px(120),
                                          liste->y() + Twips::px(105));
        };
        QVERIFY(surEnTete());
        const QPoint avant = image->pos();
        dialogue.resize(Agrandi);
        const int dx = Agrandi.width() - Conception.width();
        QCOMPARE(entete->sectionSize(0), libelle + dx);
        QCOMPARE(entete->sectionSize(1), code);
        QCOMPARE(image->pos(), avant + QPoint(dx, 0));
        QVERIFY(surEnTete());
        dialogue.resize(Conception);
        QCOMPARE(entete->sectionSize(0), libelle);
        QCOMPARE(image->pos(), avant);
    }

    void imageDeTriDUneListeCachee_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("image");
        QTest::newRow("Lexico") << 1 << "fpListeLexicoCCAM" << "picSortedLexico";
        QTest::newRow("Pas à pas") << 2 << "fpListeCCAMPasaPAS" << "picSortedPasaPas";
        QTest::newRow("Synthèse du code") << 3 << "fpListeSyntheseCCAM" << "picSortedSynthese";
    }
    void imageDeTriDUneListeCachee()
    {
        // A list sorted by code, its mode hidden while the dialog grows or
        // shrinks: shown again, its sort picture is on the code's header, not
        // on the label's nor beyond the window.
        QFETCH(int, mode);
        QFETCH(QString, liste);
        QFETCH(QString, image);
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        auto *l = controle<ListeResultatsCCAM>(liste);
        QWidget *picture = controle(image);
        const auto montrer = [](int m) { controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(m))->click(); };
        const auto surEnTete = [&] {
            return picture->pos() ==
                   QPoint(l->x() + l->GaucheCellule(1) + Twips::px(120), l->y() + Twips::px(105));
        };
        montrer(mode);
        QHeaderView *entete = l->header();
        QTest::mouseClick(entete->viewport(), Qt::LeftButton, {},
                          QPoint(entete->sectionViewportPosition(1) + 10, entete->height() / 2));
        QCOMPARE(l->ColSorted(1), int(ListeResultatsCCAM::Croissant));
        QVERIFY(surEnTete());
        for (const QSize taille : {Agrandi, Conception}) {
            montrer(0);
            dialogue.resize(taille);
            montrer(mode);
            QVERIFY2(surEnTete(), qPrintable(QStringLiteral("%1 : image à x = %2, en-tête du code à x = %3")
                                                 .arg(taille.width())
                                                 .arg(picture->x())
                                                 .arg(l->x() + l->GaucheCellule(1))));
            QVERIFY(picture->isVisible());
        }
    }

    void rienNeSeChevauche_data()
    {
        QTest::addColumn<QSize>("taille");
        QTest::newRow("conception") << Conception;
        QTest::newRow("1200x900") << Agrandi;
        QTest::newRow("plus large que haut") << QSize(1400, Conception.height());
    }
    void rienNeSeChevauche()
    {
        QFETCH(QSize, taille);
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        dialogue.resize(taille);
        QWidget *client = controle("frmSelectCCAM_contenu");
        QCOMPARE(client->size(), taille);
        // The design's own overlaps (frames under the options, labels over
        // their boxes' edges) stay the only ones.
        QCOMPARE(chevauchements(client), m_chevauchements);
        for (QWidget *w : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(client->rect().contains(w->geometry()), qPrintable(w->objectName()));
        // The buttons keep their design distance to the right and bottom edges.
        const QRect c = m_conception.value("cmdAnnuler(0)");
        const QRect r = dansLeDialogue("cmdAnnuler(0)");
        QCOMPARE(taille.width() - r.right(), Conception.width() - c.right());
        QCOMPARE(taille.height() - r.bottom(), Conception.height() - c.bottom());
        // The chapter's note takes the long label's line, moved by dy as well.
        cliquer(noeud("A12"));
        const int dy = taille.height() - Conception.height();
        QCOMPARE(controle("txtNote")->y(), Twips::px(6330) + dy);
        QCOMPARE(controle("txtNote")->height(), Twips::px(1400));
        QCOMPARE(controle("txtNote")->width(), m_conception.value("txtNote").width() + taille.width() - Conception.width());
        montrerActe();
        QCOMPARE(dansLeDialogue("txtNote"), m_conception.value("txtNote").translated(0, dy).adjusted(0, 0, taille.width() - Conception.width(), 0));
    }

    void tailleRetenue()
    {
        // Closed and opened again, the dialog keeps the size the user gave it,
        // and its specialty frame stays whole below the panel.
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        dialogue.resize(Agrandi);
        controle("cmdAnnuler(0)")->setFocus();
        QTest::keyClick(controle("cmdAnnuler(0)"), Qt::Key_Space);
        QVERIFY(!dialogue.isVisible());
        ouvrirSurLActe();
        QCOMPARE(dialogue.size(), Agrandi);
        const int dy = Agrandi.height() - Conception.height();
        QCOMPARE(dansLeDialogue("fraRestrictionSpecialite"), m_conception.value("fraRestrictionSpecialite").translated(0, dy));
        QCOMPARE(chevauchements(controle("frmSelectCCAM_contenu")), m_chevauchements);
        QCOMPARE(dansLeDialogue("txtNote"), m_conception.value("txtNote").translated(0, dy).adjusted(0, 0, Agrandi.width() - Conception.width(), 0));
    }
};

QTEST_MAIN(TestAgrandissement)
#include "tst_agrandissement.moc"

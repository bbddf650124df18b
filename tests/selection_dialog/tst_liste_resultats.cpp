// The result list on its own: rows, folded sorting, new rows in sorted order,
// the header click with its picture and titles, the signals the dialog uses,
// type-ahead.

#include "Fonctions_ListePRO.h"
#include "ListeResultatsCCAM.h"
#include "Twips.h"
#include "frmPictures.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>

class TestListeResultats : public QObject {
    Q_OBJECT

    QWidget *cadre = nullptr;
    ListeResultatsCCAM *liste = nullptr;
    QLabel *image = nullptr;

    static QStringList textes(const ListeResultatsCCAM *l, int c)
    {
        QStringList t;
        for (int i = 0; i < l->ListCount(); ++i)
            t << l->TexteCellule(i, c);
        return t;
    }
    // A header click as the dialog handles it: the list raises Click with the
    // column under the mouse, the handler sorts.
    void cliquerEnTete(int c)
    {
        const QRect section(liste->header()->sectionViewportPosition(c), 0, liste->header()->sectionSize(c),
                            liste->header()->height());
        QTest::mouseClick(liste->header()->viewport(), Qt::LeftButton, {}, section.center());
    }

private slots:
    void init()
    {
        cadre = new QWidget;
        cadre->resize(Twips::px(10845), Twips::px(4950));
        liste = new ListeResultatsCCAM(cadre, Twips::px(10725), false);
        liste->setGeometry(Twips::rect(45, 660, 10725, 4200));
        image = new QLabel(cadre);
        image->hide();
        connect(liste, &ListeResultatsCCAM::Click, this, [this] {
            if (liste->MouseOverColHeader() != -1)
                TrierColonneListe(liste, image);
        });
        cadre->show();
        QVERIFY(QTest::qWaitForWindowExposed(cadre));
    }
    void cleanup() { delete cadre; }

    void lignesEtColonnes()
    {
        QCOMPARE(liste->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Les actes CCAM de la base de référence"));
        QCOMPARE(liste->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Code CCAM"));
        QCOMPARE(liste->ListIndex(), -1);
        QCOMPARE(liste->TopIndex(), -1);
        const QString long_ = QStringLiteral("Échographie transcutanée unilatérale ou bilatérale de la glande "
                                             "thyroïde, avec échographie-doppler");
        QCOMPARE(liste->AjouterLigne(long_ + "\tZCQM001"), 0);
        QCOMPARE(liste->AjouterLigne("Sans code"), 1);
        QCOMPARE(liste->NewIndex(), 1);
        QCOMPARE(liste->TexteCellule(0, 0), long_);
        QCOMPARE(liste->TexteCellule(0, 1), QStringLiteral("ZCQM001"));
        QCOMPARE(liste->TexteCellule(1, 1), QString());
        QCOMPARE(liste->AlignementCellule(0, 1), Qt::AlignCenter);
        QCOMPARE(liste->model()->index(0, 0).data(Qt::ToolTipRole).toString(), long_);
        QCOMPARE(liste->model()->index(0, 1).data(Qt::ToolTipRole).toString(), long_);
        // The user can neither resize nor move the columns; only the
        // synthesis list takes part in the tab order.
        QCOMPARE(liste->header()->sectionResizeMode(0), QHeaderView::Fixed);
        QVERIFY(!liste->header()->sectionsMovable());
        QCOMPARE(liste->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(ListeResultatsCCAM(nullptr, 700, true).focusPolicy(), Qt::StrongFocus);
        // Qt's own sorting is never on: it would sort on its own terms.
        QVERIFY(!liste->isSortingEnabled());

        liste->setListIndex(1);
        QCOMPARE(liste->ListIndex(), 1);
        liste->setListIndex(-1);
        QCOMPARE(liste->ListIndex(), -1);
        QVERIFY(!liste->currentIndex().isValid());
    }

    void triPlie_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<int>("colonne");
        QTest::addColumn<int>("clics");
        QTest::addColumn<QStringList>("codes");
        // Code points would give "Echo", "Zona", "abc", "Échographie".
        const QStringList lignes = {"Zona\tZZZZ001", "abc\tBBBB001", "Échographie\tAAAA002", "Echo\tCCCC001",
                                    "écho\tAAAA001"};
        QTest::newRow("libellé croissant") << lignes << 0 << 1
                                           << QStringList{"BBBB001", "AAAA001", "CCCC001", "AAAA002", "ZZZZ001"};
        QTest::newRow("libellé décroissant") << lignes << 0 << 2
                                             << QStringList{"ZZZZ001", "AAAA002", "CCCC001", "AAAA001", "BBBB001"};
        QTest::newRow("code croissant") << lignes << 1 << 1
                                        << QStringList{"AAAA001", "AAAA002", "BBBB001", "CCCC001", "ZZZZ001"};
        QTest::newRow("code, trois clics: croissant") << lignes << 1 << 3
                                                       << QStringList{"AAAA001", "AAAA002", "BBBB001", "CCCC001",
                                                                      "ZZZZ001"};
    }
    void triPlie()
    {
        QFETCH(QStringList, lignes);
        QFETCH(int, colonne);
        QFETCH(int, clics);
        QFETCH(QStringList, codes);
        for (const QString &l : lignes)
            liste->AjouterLigne(l);
        for (int i = 0; i < clics; ++i)
            cliquerEnTete(colonne);
        QCOMPARE(textes(liste, 1), codes);
        QCOMPARE(liste->ColSorted(colonne), clics % 2 == 1 ? 1 : 2);
        QCOMPARE(liste->ColSorted(1 - colonne), 0);
    }

    void lesNouvellesLignesGardentLOrdre()
    {
        liste->AjouterLignes({"Délta\tD1", "Alpha\tA1"});
        cliquerEnTete(0);
        cliquerEnTete(0); // descending
        QCOMPARE(textes(liste, 0), (QStringList{"Délta", "Alpha"}));
        // One at a time: each row's place is reported.
        QCOMPARE(liste->AjouterLigne("Charlie\tC1"), 1);
        QCOMPARE(liste->AjouterLigne("Écho\tE1"), 0);
        QCOMPARE(liste->AjouterLigne("Bravo\tB1"), 3);
        // Many at once: merged with the rows shown.
        liste->AjouterLignes({"Zulu\tZ1", "Aaron\tA0"});
        QCOMPARE(liste->NewIndex(), 6);
        QCOMPARE(textes(liste, 0), (QStringList{"Zulu", "Écho", "Délta", "Charlie", "Bravo", "Alpha", "Aaron"}));
        // A new search empties the list but keeps its order.
        liste->Vider();
        liste->AjouterLignes({"Alpha\tA1", "Bravo\tB1"});
        QCOMPARE(textes(liste, 0), (QStringList{"Bravo", "Alpha"}));
        // The next showing of the dialog starts unsorted again.
        liste->EtatDeConception();
        QCOMPARE(liste->ListCount(), 0);
        QCOMPARE(liste->Sorted(), 0);
        QCOMPARE(liste->ColSorted(0), 0);
        QCOMPARE(liste->TitreColonne(0), ListeResultatsCCAM::TitreLibelle());
        liste->AjouterLignes({"Bravo\tB1", "Alpha\tA1"});
        QCOMPARE(textes(liste, 0), (QStringList{"Bravo", "Alpha"}));
    }

    // The rows are records of one model: a next page in a sorted list is
    // inserted in contiguous runs at its places, and a sort moves the
    // current row with its record.
    void modeleInsertionsEtTri()
    {
        ModeleResultatsCCAM *m = liste->modele();
        QCOMPARE(liste->model(), m);
        liste->AjouterLignes({"Bravo\tB1", "Délta\tD1", "Fox\tF1"});
        cliquerEnTete(0);
        QSignalSpy inserees(m, &QAbstractItemModel::rowsInserted);
        QSignalSpy remises(m, &QAbstractItemModel::modelReset);
        liste->AjouterLignes({"Écho\tE1", "Alpha\tA1", "Charlie\tC1", "Aaron\tA0"});
        QCOMPARE(textes(liste, 0), (QStringList{"Aaron", "Alpha", "Bravo", "Charlie", "Délta", "Écho", "Fox"}));
        QCOMPARE(remises.size(), 0);
        QList<QPair<int, int>> plages;
        for (const QList<QVariant> &s : inserees)
            plages << qMakePair(s.at(1).toInt(), s.at(2).toInt());
        QCOMPARE(plages, (QList<QPair<int, int>>{{0, 1}, {3, 3}, {5, 5}}));
        QCOMPARE(liste->NewIndex(), 0); // Aaron, the last one given

        // The current row follows its act through a sort; layout signals, no reset.
        liste->setListIndex(3);
        QSignalSpy dispositions(m, &QAbstractItemModel::layoutChanged);
        liste->setColSorted(0, ListeResultatsCCAM::Decroissant);
        liste->setSorted(ListeResultatsCCAM::Decroissant);
        QCOMPARE(textes(liste, 0), (QStringList{"Fox", "Écho", "Délta", "Charlie", "Bravo", "Alpha", "Aaron"}));
        QCOMPARE(liste->currentIndex().row(), 3);
        QCOMPARE(liste->TexteCellule(liste->ListIndex(), 1), QStringLiteral("C1"));
        liste->setListIndex(1);
        liste->setColSorted(0, ListeResultatsCCAM::NonTrie);
        liste->setColSorted(1, ListeResultatsCCAM::Croissant);
        liste->setSorted(ListeResultatsCCAM::Croissant);
        QCOMPARE(textes(liste, 1), (QStringList{"A0", "A1", "B1", "C1", "D1", "E1", "F1"}));
        QCOMPARE(liste->TexteCellule(liste->ListIndex(), 1), QStringLiteral("E1"));
        QVERIFY(dispositions.size() >= 2);
        QCOMPARE(remises.size(), 0);
        QVERIFY(!liste->isSortingEnabled());
        // A new search resets the model.
        liste->Vider();
        QCOMPARE(remises.size(), 1);
        QCOMPARE(m->rowCount(), 0);
    }

    // What the dialog's neighbours build on: a row chosen by its act code
    // (scrolled to, no Click), an icon per act held across searches, a
    // child widget on the viewport.
    void choixParCodeEtIcone()
    {
        QStringList lignes;
        for (int i = 0; i < 60; ++i)
            lignes << QStringLiteral("Acte %1\tA%1").arg(i, 2, 10, QChar('0'));
        liste->AjouterLignes(lignes);
        QSignalSpy clics(liste, &ListeResultatsCCAM::Click);
        QCOMPARE(liste->SelectionnerCode("A55         "), 55);
        QCOMPARE(liste->ListIndex(), 55);
        QCOMPARE(liste->currentIndex().row(), 55);
        QVERIFY(liste->viewport()->rect().contains(liste->visualRect(liste->model()->index(55, 0))));
        QCOMPARE(liste->SelectionnerCode("ZZZZ999"), -1);
        QCOMPARE(liste->ListIndex(), -1);
        QVERIFY(!liste->currentIndex().isValid());
        QCOMPARE(clics.size(), 0);

        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::yellow);
        // The width a label's cell asks: with a star's room or without.
        const auto largeur = [this](int r) {
            const QModelIndex i = liste->model()->index(r, 0);
            QStyleOptionViewItem o;
            o.initFrom(liste);
            o.decorationSize = QSize(16, 16);
            return liste->itemDelegateForIndex(i)->sizeHint(o, i).width();
        };
        const int sansEtoile = largeur(4);
        QSignalSpy changees(liste->model(), &QAbstractItemModel::dataChanged);
        liste->setIconeActe("A03", QIcon(pixmap));
        QCOMPARE(changees.size(), 1);
        // Labels with and without a star start at the same place.
        QCOMPARE(largeur(4), largeur(3));
        QVERIFY(largeur(4) > sansEtoile);
        const auto icone = [this](int r) { return liste->model()->index(r, 0).data(Qt::DecorationRole); };
        QVERIFY(icone(3).value<QIcon>().availableSizes().size() == 1);
        QVERIFY(!icone(4).isValid());
        QVERIFY(!liste->model()->index(3, 1).data(Qt::DecorationRole).isValid());
        QCOMPARE(liste->TexteCellule(3, 0), QStringLiteral("Acte 03"));
        liste->Vider();
        liste->AjouterLignes({"Autre\tB01", "Acte 03\tA03"});
        QVERIFY(icone(1).isValid());
        liste->setIconeActe("A03", QIcon());
        QVERIFY(!icone(1).isValid());
        QCOMPARE(largeur(1), sansEtoile); // "Acte 03" again, no star left

        auto *etiquette = new QLabel(QStringLiteral("rien"), liste->viewport());
        liste->Vider();
        etiquette->show();
        QVERIFY(etiquette->isVisible());
        QCOMPARE(liste->ListCount(), 0);
    }

    void imageEtTitres()
    {
        // An empty list is sorted as well: the place comes from the header.
        const QImage croissant = frmPictures::instance().ilsPictures().image("ASCENDING").toImage();
        const QImage decroissant = frmPictures::instance().ilsPictures().image("DESCENDING").toImage();
        QVERIFY(croissant != decroissant);
        const QString sept(7, ' ');
        struct Etape {
            int colonne;
            QImage image;
            QString titre0, titre1;
        };
        const std::vector<Etape> etapes = {
            {1, croissant, ListeResultatsCCAM::TitreLibelle(), sept + "Code CCAM"},
            {1, decroissant, ListeResultatsCCAM::TitreLibelle(), sept + "Code CCAM"},
            {0, croissant, sept + ListeResultatsCCAM::TitreLibelle(), "Code CCAM"},
        };
        for (const Etape &e : etapes) {
            cliquerEnTete(e.colonne);
            QVERIFY(image->isVisible());
            QCOMPARE(image->pixmap().toImage(), e.image);
            QCOMPARE(image->pos(), QPoint(liste->x() + liste->GaucheCellule(e.colonne) + Twips::px(120),
                                          liste->y() + Twips::px(105)));
            QCOMPARE(liste->TitreColonne(0), e.titre0);
            QCOMPARE(liste->TitreColonne(1), e.titre1);
        }
        // The picture sits on the header of its column, in front of the list.
        QVERIFY(image->x() < liste->x() + liste->header()->sectionSize(0) / 2);
        cliquerEnTete(1);
        QVERIFY(image->x() > liste->x() + liste->header()->sectionSize(0));
        QVERIFY(image->y() < liste->y() + liste->header()->height());
        QCOMPARE(cadre->children().last(), image);
        QCOMPARE(liste->MouseOverColHeader(), -1);
    }

    void signaux()
    {
        liste->AjouterLignes({"Un\tA1", "Deux\tA2", "Trois\tA3"});
        QSignalSpy clics(liste, &ListeResultatsCCAM::Click);
        QSignalSpy doubles(liste, &ListeResultatsCCAM::DblClick);
        const QPoint ligne1 = liste->visualRect(liste->model()->index(1, 0)).center();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, ligne1);
        QCOMPARE(clics.size(), 1);
        QCOMPARE(liste->ListIndex(), 1);
        // A double click (QTest sends its second press as the double click):
        // one click, then one validation, never two.
        clics.clear();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, ligne1);
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, ligne1);
        QCOMPARE(doubles.size(), 1);
        QCOMPARE(clics.size(), 1);

        // The keyboard: a move of the current row is a click, Enter a double click.
        clics.clear();
        doubles.clear();
        liste->setFocus();
        QTest::keyClick(liste, Qt::Key_Down);
        QCOMPARE(liste->ListIndex(), 2);
        QCOMPARE(clics.size(), 1);
        QTest::keyClick(liste, Qt::Key_Down); // already on the last row: no move, no click
        QCOMPARE(clics.size(), 1);
        QTest::keyClick(liste, Qt::Key_Return);
        QCOMPARE(doubles.size(), 1);
        // A header click is a click with the column under the mouse.
        clics.clear();
        int colonneVue = -2;
        connect(liste, &ListeResultatsCCAM::Click, this, [&] { colonneVue = liste->MouseOverColHeader(); });
        cliquerEnTete(1);
        QCOMPARE(clics.size(), 1);
        QCOMPARE(colonneVue, 1);
        QCOMPARE(liste->ListIndex(), -1);
    }

    void rechercheAuClavier_data()
    {
        QTest::addColumn<QString>("frappe");
        QTest::addColumn<int>("ligne");
        QTest::newRow("minuscule sans accent") << "e" << 1;
        QTest::newRow("suite de lettres") << "echog" << 2;
        QTest::newRow("même lettre encore: la suivante") << "e e" << 2;
        QTest::newRow("rien ne commence ainsi") << "q" << -1;
    }
    void rechercheAuClavier()
    {
        QFETCH(QString, frappe);
        QFETCH(int, ligne);
        liste->AjouterLignes({"Acte\tA1", "Écho\tE1", "Échographie\tE2", "Zona\tZ1"});
        liste->setFocus();
        QSignalSpy clics(liste, &ListeResultatsCCAM::Click);
        for (const QString &morceau : frappe.split(' ')) {
            for (QChar c : morceau)
                QTest::keyClick(liste, c.toLatin1());
            // A pause ends the text typed.
            QTest::qWait(QApplication::keyboardInputInterval() + 50);
        }
        QCOMPARE(liste->ListIndex(), ligne);
        QCOMPARE(clics.isEmpty(), ligne == -1);
    }

    void lignesVisiblesEtHaut()
    {
        QStringList lignes;
        for (int i = 0; i < 40; ++i)
            lignes << QStringLiteral("Acte %1\tA%1").arg(i, 2, 10, QChar('0'));
        liste->AjouterLignes(lignes);
        const int vues = liste->LignesVisibles();
        QVERIFY2(vues >= 12 && vues < 40, qPrintable(QString::number(vues)));
        // Every counted row is shown whole.
        QVERIFY(liste->visualRect(liste->model()->index(vues - 1, 0)).bottom() < liste->viewport()->height());
        QCOMPARE(liste->TopIndex(), 0);
        liste->verticalScrollBar()->setValue(liste->verticalScrollBar()->maximum());
        QCOMPARE(liste->TopIndex() + vues, 40);
    }
};

QTEST_MAIN(TestListeResultats)
#include "tst_liste_resultats.moc"

// The practitioner's acts in the dialog: listed in an empty "Pas à pas" in the
// store's order through the filters, the column's title, and the mode the
// dialog opens in. The store is a real SQLite file of a temporary folder.

#include "FixtureSelection.h"
#include "ListeResultatsCCAM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace Fixture;

namespace {

ListeResultatsCCAM *liste() { return controle<ListeResultatsCCAM>("fpListeCCAMPasaPAS"); }
QLineEdit *deb() { return controle<QLineEdit>("Deb"); }
QRadioButton *option(int i) { return controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(i)); }

QStringList codesListes()
{
    QStringList c;
    for (int i = 0; i < liste()->ListCount(); ++i)
        c << liste()->TexteCellule(i, ListeResultatsCCAM::ColonneCode);
    return c;
}

QString titre() { return liste()->TitreColonne(ListeResultatsCCAM::ColonneLibelle); }

// The favourites' menu opened at `ici` of the viewport `vue`: its one action,
// which must read `texte`, chosen.
void choisirDansMenu(QWidget *vue, const QPoint &ici, const QString &texte)
{
    QContextMenuEvent evenement(QContextMenuEvent::Mouse, ici, vue->mapToGlobal(ici));
    QApplication::sendEvent(vue, &evenement);
    auto *m = frmSelectCCAM::instance().findChild<QMenu *>("menuFavoris");
    QVERIFY(m);
    QCOMPARE(m->actions().size(), 1);
    QCOMPARE(m->actions()[0]->text(), texte);
    m->actions()[0]->trigger();
    m->close();
    delete m;
}

// A store that counts its reads (each one a SQLite read on the UI thread).
class MagasinCompte : public ServiceActesFrequents {
public:
    explicit MagasinCompte(std::unique_ptr<ServiceActesFrequents> dessous) : m_dessous(std::move(dessous)) {}
    void enregistrer(const QString &code, const QDate &date) override { m_dessous->enregistrer(code, date); }
    void marquerFavori(const QString &code, bool favori) override { m_dessous->marquerFavori(code, favori); }
    std::vector<ActeFrequent> actes() override
    {
        ++lectures;
        return m_dessous->actes();
    }
    int lectures = 0;

private:
    std::unique_ptr<ServiceActesFrequents> m_dessous;
};

} // namespace

class TestActesHabituels : public QObject, Banc {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dossier;

    ServiceActesFrequents &magasin() { return Services::actesFrequents(); }

    // Acts the engine knows, each with its long label "Long <code>".
    static void connus(const QStringList &codes)
    {
        for (const QString &c : codes)
            ScriptedEngine::setAnswer("LibelleLong_CCAM_K4", reponse(1, {"Long " + c}), c);
    }

    // The store of the order test: a favourite never chosen, counts, dates,
    // an act the engine does not know and one that is no SRT.
    void remplir()
    {
        const QDate j1(2024, 1, 1), j2(2024, 2, 1);
        for (const auto &[code, fois, date] : std::initializer_list<std::tuple<const char *, int, QDate>>{
                 {"AAAA001", 2, j1}, {"BBBB001", 2, j2}, {"CCCC001", 3, j1}, {"INCO001", 5, j1}, {"NSRT001", 4, j1}})
            for (int i = 0; i < fois; ++i)
                magasin().enregistrer(QString::fromLatin1(code), date);
        magasin().marquerFavori(QStringLiteral("FAVO001"), true);
        connus({"AAAA001", "BBBB001", "CCCC001", "NSRT001", "FAVO001"});
        ScriptedEngine::setAnswer("IsSRT_CCAM_K4", reponse(0), "NSRT001");
    }

private slots:
    void init()
    {
        preparer();
        dossier = std::make_unique<QTemporaryDir>();
        Services::installer(Services::actesFrequentsSQLite(dossier->filePath(QStringLiteral("actes.sqlite"))));
    }
    void cleanup()
    {
        ranger();
        Services::installer(std::unique_ptr<ServiceActesFrequents>());
        dossier.reset();
    }

    void ordreEtFiltres_data()
    {
        QTest::addColumn<int>("useSrt");
        QTest::addColumn<QStringList>("attendus");
        QTest::newRow("favori, puis nombre, puis date; inconnu sauté")
            << 0 << QStringList{"FAVO001", "NSRT001", "CCCC001", "BBBB001", "AAAA001"};
        QTest::newRow("SRT : l'acte noir n'est pas listé")
            << 1 << QStringList{"FAVO001", "CCCC001", "BBBB001", "AAAA001"};
    }
    void ordreEtFiltres()
    {
        QFETCH(int, useSrt);
        remplir();
        module(useSrt);
        ouvrir();
        QVERIFY(option(2)->isChecked());
        QTEST(codesListes(), "attendus");
        QCOMPARE(liste()->TexteCellule(0, ListeResultatsCCAM::ColonneLibelle), QStringLiteral("Long FAVO001"));
        QCOMPARE(titre(), frmSelectCCAM::TitreActesHabituels());
        // The engine was never asked about the code it does not know beyond its label.
        QVERIFY(appelsDe("Activite_CCAM_K4").filter("INCO001").isEmpty());
    }

    void filtreCliqueRelitLaListe()
    {
        remplir();
        ScriptedEngine::setAnswer("Activite_CCAM_K4", reponse(1, {"4"}), "CCCC001");
        module();
        ouvrir();
        QVERIFY(codesListes().contains("CCCC001"));
        controle<QCheckBox>("chkActivite(1)")->click(); // activity 4 off
        QCOMPARE(codesListes(), (QStringList{"FAVO001", "NSRT001", "BBBB001", "AAAA001"}));
    }

    void trenteAuPlus()
    {
        QStringList codes;
        for (int i = 0; i < 35; ++i) {
            codes << QStringLiteral("ACTE%1").arg(i, 3, 10, QLatin1Char('0'));
            for (int k = 0; k < 40 - i; ++k)
                magasin().enregistrer(codes.last(), QDate(2024, 1, 1));
        }
        connus(codes);
        module();
        ouvrir();
        QCOMPARE(codesListes(), codes.mid(0, 30));
    }

    void titreSelonLeContenu()
    {
        remplir();
        module();
        ouvrir();
        taper(deb(), "a");
        QCOMPARE(titre(), ListeResultatsCCAM::TitreLibelle());
        QCOMPARE(liste()->ListCount(), 0);
        deb()->clear();
        QCOMPARE(titre(), frmSelectCCAM::TitreActesHabituels());
        QCOMPARE(liste()->ListCount(), 5);

        // Sorted by label (its title then opens with the sort picture's spaces),
        // the acts take the sorted order, and keep it when listed again.
        QHeaderView *entete = liste()->header();
        const auto cliquerEntete = [&](int colonne) {
            QTest::mouseClick(entete->viewport(), Qt::LeftButton, {},
                              QPoint(entete->sectionViewportPosition(colonne) + 10, entete->height() / 2));
        };
        cliquerEntete(ListeResultatsCCAM::ColonneLibelle);
        const QStringList parLibelle{"AAAA001", "BBBB001", "CCCC001", "FAVO001", "NSRT001"};
        QCOMPARE(codesListes(), parLibelle);
        QCOMPARE(titre(), QString(7, ' ') + frmSelectCCAM::TitreActesHabituels());
        taper(deb(), "x");
        QCOMPARE(titre(), QString(7, ' ') + ListeResultatsCCAM::TitreLibelle());
        deb()->clear();
        QCOMPARE(titre(), QString(7, ' ') + frmSelectCCAM::TitreActesHabituels());
        QCOMPARE(codesListes(), parLibelle);
        cliquerEntete(ListeResultatsCCAM::ColonneCode);
        cliquerEntete(ListeResultatsCCAM::ColonneCode);
        QCOMPARE(titre(), frmSelectCCAM::TitreActesHabituels());
        QCOMPARE(codesListes(), (QStringList{"NSRT001", "FAVO001", "CCCC001", "BBBB001", "AAAA001"}));
    }

    void ouverture_data()
    {
        QTest::addColumn<QString>("codeHote");
        QTest::addColumn<bool>("actes");
        QTest::addColumn<int>("mode");
        QTest::newRow("sans acte de l'hôte") << QString(13, ' ') << true << 2;
        QTest::newRow("espaces seulement") << QString("   ") << true << 2;
        QTest::newRow("acte de l'hôte") << code13("AAAA002") << true << 0;
        QTest::newRow("première utilisation") << QString(13, ' ') << false << 0;
    }
    void ouverture()
    {
        QFETCH(QString, codeHote);
        QFETCH(bool, actes);
        QFETCH(int, mode);
        if (actes)
            remplir();
        ScriptedEngine::setAnswer("ArborescenceCode_CCAM_K4", reponse(1, {"12|10"}), code13("AAAA002"));
        module(0, codeHote);
        ouvrir();
        QVERIFY(option(mode)->isChecked());
        QCOMPARE(controle<QWidget>("FramePasaPas")->isVisible(), mode == 2);
        // The window's own focus, whether or not the platform activated it yet.
        QCOMPARE(frmSelectCCAM::instance().focusWidget(), mode == 2 ? static_cast<QWidget *>(deb()) : option(0));
        if (mode == 0) {
            // Today's opening: no label asked, the tree on the host's act.
            if (!actes)
                QVERIFY(appelsDe("LibelleLong_CCAM_K4").isEmpty());
            QCOMPARE(titre(), ListeResultatsCCAM::TitreLibelle());
            return;
        }
        // One Down and Enter: the first act is handed back.
        QTest::keyClick(deb(), Qt::Key_Down);
        QCOMPARE(liste()->ListIndex(), 0);
        QCOMPARE(frmSelectCCAM::instance().focusWidget(), liste());
        QTest::keyClick(liste(), Qt::Key_Return);
        QVERIFY(!frmSelectCCAM::instance().isVisible());
        QCOMPARE(frmSelectCCAM::instance().CodeCCAMSelected().trimmed(), QStringLiteral("FAVO001"));
    }

    void favoris()
    {
        remplir();
        ScriptedEngine::setAnswer("ArborescenceCode_CCAM_K4", reponse(1, {"12|10"}), code13("AAAA002"));
        module(0, code13("AAAA002")); // the tree opens on that leaf
        ouvrir();
        option(2)->click();
        const auto cliquerLigne0 = [] {
            QTest::mouseClick(liste()->viewport(), Qt::LeftButton, {},
                              liste()->visualRect(liste()->model()->index(0, 0)).center());
        };
        const auto etoile = [](ListeResultatsCCAM *l, int ligne) {
            return !l->model()->index(ligne, ListeResultatsCCAM::ColonneLibelle).data(Qt::DecorationRole)
                        .value<QIcon>().isNull();
        };
        // "Pas à pas": CCCC001 is the third act; FAVO001 already a favourite.
        QCOMPARE(codesListes().indexOf("CCCC001"), 2);
        QVERIFY(etoile(liste(), 0));
        QVERIFY(!etoile(liste(), 2));
        const QRect rangee = liste()->visualRect(liste()->model()->index(2, 0));
        // The right press highlights nothing the panel does not show.
        cliquerLigne0();
        QTest::mousePress(liste()->viewport(), Qt::RightButton, {}, rangee.center());
        QTest::mouseRelease(liste()->viewport(), Qt::RightButton, {}, rangee.center());
        QCOMPARE(liste()->ListIndex(), 0);
        QCOMPARE(frmSelectCCAM::instance().CodeCCAMSelected().trimmed(), QStringLiteral("FAVO001"));
        choisirDansMenu(liste()->viewport(), rangee.center(), "Ajouter aux favoris");
        QCOMPARE(liste()->ListIndex(), 0);
        QVERIFY(etoile(liste(), 2));
        // The star is no part of the text the sort and the type-ahead read.
        QCOMPARE(liste()->model()->index(2, 0).data(Qt::DisplayRole).toString(), QStringLiteral("Long CCCC001"));
        QCOMPARE(liste()->TexteCellule(2, 0), QStringLiteral("Long CCCC001"));
        taper(deb(), "x");
        deb()->clear();
        QCOMPARE(codesListes().mid(0, 2), (QStringList{"CCCC001", "FAVO001"}));
        choisirDansMenu(liste()->viewport(), liste()->visualRect(liste()->model()->index(1, 0)).center(),
                "Retirer des favoris");
        QVERIFY(!etoile(liste(), 1));

        // The same star in another list, and the menu of a leaf of the tree.
        option(1)->click();
        ScriptedEngine::setAnswer("RechercheCodeLexico_CCAM_K4",
                                  enregistrements({{code13("AAAA002"), "Acte deux", ""},
                                                   {code13("CCCC001"), "Long CCCC001", ""}}));
        taper(controle<QComboBox>("DebLexico1"), "acte");
        controle<QPushButton>("BoutonRechercheLexico")->click();
        auto *lexico = controle<ListeResultatsCCAM>("fpListeLexicoCCAM");
        QCOMPARE(lexico->TexteCellule(0, 1), QStringLiteral("CCCC001")); // a stored act first
        QVERIFY(etoile(lexico, 0));
        QVERIFY(!etoile(lexico, 1));
        option(0)->click();
        QTreeWidgetItem *feuille = noeud("B" + code13("AAAA002"));
        QVERIFY(feuille);
        arbre()->scrollToItem(feuille);
        choisirDansMenu(arbre()->viewport(), arbre()->visualItemRect(feuille).center(), "Ajouter aux favoris");
        QVERIFY(etoile(lexico, 1));
        bool favori = false;
        for (const ActeFrequent &a : magasin().actes())
            favori = favori || (a.code == QLatin1String("AAAA002") && a.favori && a.nombre == 0);
        QVERIFY(favori);
        choisirDansMenu(arbre()->viewport(), arbre()->visualItemRect(feuille).center(), "Retirer des favoris");
        QVERIFY(!etoile(lexico, 1));
    }

    void etoileSurLesFeuilles()
    {
        // A favourite stored before the showing, another marked through the
        // tree's menu, one taken away, and a change of the store between showings.
        magasin().marquerFavori(QStringLiteral("AAAA001"), true);
        ScriptedEngine::setAnswer("ArborescenceCode_CCAM_K4", reponse(1, {"12|10"}), code13("AAAA002"));
        module(0, code13("AAAA002"));
        ouvrir();
        const auto etoile = [](const char *code) {
            QTreeWidgetItem *f = noeud("B" + code13(code));
            return f && !f->data(0, Qt::DecorationRole).value<QIcon>().isNull();
        };
        const auto menuSur = [](const char *code, const QString &texte) {
            QTreeWidgetItem *f = noeud("B" + code13(code));
            QVERIFY(f);
            arbre()->scrollToItem(f);
            choisirDansMenu(arbre()->viewport(), arbre()->visualItemRect(f).center(), texte);
        };
        QVERIFY(noeud("B" + code13("AAAA002")));
        QVERIFY(etoile("AAAA001"));
        QVERIFY(!etoile("AAAA002"));
        QVERIFY(!noeud("A12")->data(0, Qt::DecorationRole).isValid());
        // The star is no part of the leaf's text.
        QCOMPARE(noeud("B" + code13("AAAA001"))->text(0), code13("AAAA001") + " Acte un");

        menuSur("AAAA002", "Ajouter aux favoris");
        QVERIFY(etoile("AAAA002"));
        menuSur("AAAA001", "Retirer des favoris");
        QVERIFY(!etoile("AAAA001"));
        QVERIFY(etoile("AAAA002"));

        magasin().marquerFavori(QStringLiteral("AAAA002"), false);
        magasin().marquerFavori(QStringLiteral("AAAA001"), true);
        module(0, code13("AAAA002"));
        ouvrir();
        QVERIFY(etoile("AAAA001"));
        QVERIFY(!etoile("AAAA002"));
    }

    void lexicoStockesDAbord_data()
    {
        QTest::addColumn<QString>("marque");
        QTest::addColumn<QStringList>("attendus");
        const QStringList apres{"XXXX001", "XXXX003", "SSSS001", "XXXX002"};
        QTest::newRow("premier temps") << "" << QStringList{"SSSS001", "XXXX001", "XXXX003", "XXXX002"};
        for (const char *m : {"approché", "partiel", "dérivé", "note"})
            QTest::newRow(m) << QString::fromUtf8(m) << apres;
    }
    void lexicoStockesDAbord()
    {
        QFETCH(QString, marque);
        magasin().enregistrer(QStringLiteral("SSSS001"), QDate(2024, 1, 1));
        magasin().enregistrer(QStringLiteral("SSSS002"), QDate(2024, 1, 1));
        ScriptedEngine::setAnswer("RechercheCodeLexico_CCAM_K4",
                                  enregistrements({{code13("XXXX001"), "Un", ""},
                                                   {code13("XXXX003"), "Trois", ""},
                                                   {code13("SSSS001"), "Stocké", marque},
                                                   {code13("XXXX002"), "Deux", "partiel"}}));
        module();
        ouvrir();
        option(1)->click();
        taper(controle<QComboBox>("DebLexico1"), "acte");
        controle<QPushButton>("BoutonRechercheLexico")->click();
        auto *lexico = controle<ListeResultatsCCAM>("fpListeLexicoCCAM");
        QStringList codes;
        for (int i = 0; i < lexico->ListCount(); ++i)
            codes << lexico->TexteCellule(i, 1);
        QTEST(codes, "attendus");
    }

    void uneLectureParAffichage()
    {
        // The store is read once per showing; the engine asked each stored
        // act's label once per showing, a code it does not know included.
        remplir();
        connus({"NOUV001"});
        const QString fichier = dossier->filePath(QStringLiteral("actes.sqlite"));
        auto installe = std::make_unique<MagasinCompte>(Services::actesFrequentsSQLite(fichier));
        MagasinCompte *compte = installe.get();
        Services::installer(std::move(installe));
        const auto libellesDemandes = [](const char *code) {
            return appelsDe("LibelleLong_CCAM_K4").filter(QString::fromLatin1(code)).size();
        };
        const QStringList ordre{"FAVO001", "NSRT001", "CCCC001", "BBBB001", "AAAA001"};
        module();
        ouvrir();
        QCOMPARE(codesListes(), ordre);
        QCOMPARE(compte->lectures, 1);
        for (const char *code : {"FAVO001", "INCO001", "AAAA001"})
            QCOMPARE(libellesDemandes(code), 1);

        // Another process writes meanwhile: this showing does not see it.
        auto autreProcessus = Services::actesFrequentsSQLite(fichier);
        for (int i = 0; i < 6; ++i)
            autreProcessus->enregistrer(QStringLiteral("AAAA001"), QDate(2024, 3, 1));
        for (const char *texte : {"a", "b"}) {
            taper(deb(), texte);
            deb()->clear();
            QCOMPARE(codesListes(), ordre);
        }

        // Lexico: the stored acts first, from the same read.
        option(1)->click();
        ScriptedEngine::setAnswer("RechercheCodeLexico_CCAM_K4",
                                  enregistrements({{code13("XXXX001"), "Un", ""},
                                                   {code13("NOUV001"), "Nouveau", ""},
                                                   {code13("CCCC001"), "Long CCCC001", ""}}));
        taper(controle<QComboBox>("DebLexico1"), "acte");
        controle<QPushButton>("BoutonRechercheLexico")->click();
        auto *lexico = controle<ListeResultatsCCAM>("fpListeLexicoCCAM");
        QCOMPARE(lexico->TexteCellule(0, 1), QStringLiteral("CCCC001"));

        // A mark made here reads the store again, as the store keeps it (the
        // other process's records then show too): an act never chosen marked
        // joins the list; taken away, it leaves it.
        const QStringList apresAutre{"FAVO001", "AAAA001", "NSRT001", "CCCC001", "BBBB001"};
        choisirDansMenu(lexico->viewport(), lexico->visualRect(lexico->model()->index(2, 0)).center(),
                        "Ajouter aux favoris");
        option(2)->click();
        QCOMPARE(codesListes(), (QStringList{"FAVO001", "NOUV001", "AAAA001", "NSRT001", "CCCC001", "BBBB001"}));
        choisirDansMenu(liste()->viewport(), liste()->visualRect(liste()->model()->index(1, 0)).center(),
                        "Retirer des favoris");
        taper(deb(), "a");
        deb()->clear();
        QCOMPARE(codesListes(), apresAutre);
        QCOMPARE(compte->lectures, 3);
        for (const char *code : {"FAVO001", "INCO001", "AAAA001", "NOUV001"})
            QCOMPARE(libellesDemandes(code), 1);

        // The next showing reads the store again, and asks the labels again.
        module();
        ouvrir();
        QCOMPARE(compte->lectures, 4);
        QCOMPARE(codesListes(), apresAutre);
        QCOMPARE(libellesDemandes("AAAA001"), 2);
    }

    void aucunActeNePasse()
    {
        magasin().enregistrer(QStringLiteral("NSRT001"), QDate(2024, 1, 1));
        connus({"NSRT001"});
        ScriptedEngine::setAnswer("IsSRT_CCAM_K4", reponse(0), "NSRT001");
        module(1);
        ouvrir();
        QVERIFY(option(0)->isChecked());
    }
};

QTEST_MAIN(TestActesHabituels)
#include "tst_actes_habituels.moc"

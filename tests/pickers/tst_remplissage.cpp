// Filling the pickers' trees from the three dictionaries.

#include "FixtureSelecteurs.h"
#include "RemplissageArbre.h"

using namespace FixtureSelecteurs;
using D = DescriptionDictionnaire;
// QtTest carries table values by meta type, so this pointer type must be declared before addColumn
// and QFETCH can use it.
Q_DECLARE_METATYPE(const D *)

class TestRemplissage : public QObject, Banc {
    Q_OBJECT

    QTreeWidget arbre_;

private slots:
    // QtTest runs init() before each test and again before each data row, whereas arbre_ lives as
    // long as the test object. A row can find the nodes left by the row before it and depends on
    // the filling to clear them.
    void init() { preparer(); }

    // In attendu the leading dots give the depth and the rest is key=label, so "..G1=Agrandir (A)"
    // is a third-level node. parentsDemandes holds the keys in call order, "" being the request
    // for the roots: the subtree of N1 is finished before N2 is asked. G2 is asked although it has
    // no children, because it sits on the second of four levels; the two-level rows ask nothing
    // below a root.
    void arbres_data()
    {
        QTest::addColumn<const D *>("dico");
        QTest::addColumn<QStringList>("attendu");
        QTest::addColumn<QStringList>("parentsDemandes");
        QTest::addColumn<QString>("entree");
        QTest::newRow("actions: quatre niveaux, action à rendre entre parenthèses")
            << &D::Actions
            << QStringList{"N1=Nature un", ".N1.T1=Type un", "..G1=Agrandir (A)", "...G1.1=Dilatation (A)",
                           "N2=Nature deux", ".G2=Réparer (B)"}
            // the level-4 node G1.1 is never asked for children
            << QStringList{"", "N1", "N1.T1", "G1", "N2", "G2"} << "DicoAction_CCAM_K4";
        QTest::newRow("modes d'accès: deux niveaux, le code entre parenthèses")
            << &D::ModesAcces
            << QStringList{"A=Abord ouvert (A)", ".A1=par abord (A1)", ".A2=par incision (A2)", "B=Endoscopie (B)",
                           ".B1=par endoscopie (B1)"}
            << QStringList{"", "A", "B"} << "DicoModeAcces_CCAM_K4";
        QTest::newRow("topographies: deux niveaux, le code entre parenthèses")
            << &D::Topographies
            << QStringList{"A=Système nerveux (A)", ".AA=Encéphale (AA)", ".AB=Ventricules (AB)", "B=Oeil (B)",
                           ".BA=Paupière (BA)"}
            << QStringList{"", "A", "B"} << "DicoTopographie_CCAM_K4";
    }
    void arbres()
    {
        QFETCH(const D *, dico);
        QFETCH(QStringList, attendu);
        QFETCH(QStringList, parentsDemandes);
        QFETCH(QString, entree);
        RemplirArbreDictionnaire(&arbre_, *dico);
        QCOMPARE(plan(&arbre_), attendu);
        QStringList demandes;
        // "DicoAction_CCAM_K4(N1.T1)" loses everything up to its first parenthesis, leaving
        // "N1.T1)", then its last character, leaving "N1.T1". The request for the roots,
        // "DicoAction_CCAM_K4()", gives "".
        for (const QString &a : appelsDe(entree))
            demandes << a.section('(', 1).chopped(1);
        // Compared before the second filling, which adds its own calls to the log.
        QCOMPARE(demandes, parentsDemandes);
        QVERIFY(services->boites.empty());
        // A second filling starts from an empty tree.
        RemplirArbreDictionnaire(&arbre_, *dico);
        QCOMPARE(plan(&arbre_), attendu);
    }

    void tagsDesCommentaires()
    {
        RemplirArbreDictionnaire(&arbre_, D::Actions);
        QCOMPARE(noeud(&arbre_, "N1")->data(0, RolesNoeud::Tag).toString(), QStringLiteral("Commentaire de la nature"));
        // The tag keeps the blanks around the text, so any trimming is left to whoever displays
        // it.
        QCOMPARE(noeud(&arbre_, "G1")->data(0, RolesNoeud::Tag).toString(),
                 QStringLiteral("  Augmenter les dimensions  "));
        RemplirArbreDictionnaire(&arbre_, D::ModesAcces);
        QCOMPARE(noeud(&arbre_, "B1")->data(0, RolesNoeud::Tag).toString(), QStringLiteral("Par les voies naturelles"));
        // The topography's third field is not a comment.
        RemplirArbreDictionnaire(&arbre_, D::Topographies);
        // An invalid variant shows that no tag was stored at all, not even an empty text.
        QVERIFY(!noeud(&arbre_, "A")->data(0, RolesNoeud::Tag).isValid());
    }

    // parent is the key whose request fails. The node itself stays, without children, and the
    // filling goes on: when N1 fails, N2 still receives G2.
    void echecs_data()
    {
        QTest::addColumn<const D *>("dico");
        QTest::addColumn<QString>("entree");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<int>("faute");
        QTest::addColumn<QStringList>("attendu");
        QTest::addColumn<QString>("titre");
        const int aucune = int(ScriptedEngine::Fault::None);
        const int tropGrand = int(ScriptedEngine::Fault::CountTooLarge);
        QTest::newRow("actions: enfants d'une nature")
            << &D::Actions << "DicoAction_CCAM_K4" << "N1" << aucune
            << QStringList{"N1=Nature un", "N2=Nature deux", ".G2=Réparer (B)"} << "Anomalie (DicoAction_CCAM)";
        QTest::newRow("modes d'accès: enfants du premier")
            << &D::ModesAcces << "DicoModeAcces_CCAM_K4" << "A" << aucune
            << QStringList{"A=Abord ouvert (A)", "B=Endoscopie (B)", ".B1=par endoscopie (B1)"}
            << "Anomalie (DicoModeAcces_CCAM)";
        QTest::newRow("topographies: enfants du dernier")
            << &D::Topographies << "DicoTopographie_CCAM_K4" << "B" << aucune
            << QStringList{"A=Système nerveux (A)", ".AA=Encéphale (AA)", ".AB=Ventricules (AB)", "B=Oeil (B)"}
            << "Anomalie (DicoTopographie_CCAM)";
        QTest::newRow("premier niveau: l'arbre reste vide")
            << &D::Topographies << "DicoTopographie_CCAM_K4" << "" << aucune << QStringList{}
            << "Anomalie (DicoTopographie_CCAM)";
        // The engine announces 5 records but supplies only X1. X1 is absent from the expected
        // tree, so the answer is dropped as a whole.
        QTest::newRow("plus d'enregistrements annoncés que remplis")
            << &D::ModesAcces << "DicoModeAcces_CCAM_K4" << "A" << tropGrand
            << QStringList{"A=Abord ouvert (A)", "B=Endoscopie (B)", ".B1=par endoscopie (B1)"}
            << "Anomalie (DicoModeAcces_CCAM)";
    }
    void echecs()
    {
        QFETCH(const D *, dico);
        QFETCH(QString, entree);
        QFETCH(QString, parent);
        QFETCH(int, faute);
        QFETCH(QStringList, attendu);
        QFETCH(QString, titre);
        // Without a fault, the negative result -7 is the failure. Otherwise enregistrements() sets
        // the result to 1 for its single record, so the 5 must be assigned afterwards. Testing
        // faute as a condition relies on Fault::None being 0.
        ScriptedEngine::Answer a = faute ? enregistrements({{"X1", "x", ""}}) : reponse(-7);
        a.fault = ScriptedEngine::Fault(faute);
        if (faute)
            a.result = 5;
        ScriptedEngine::setAnswer(entree, a, parent);
        RemplirArbreDictionnaire(&arbre_, *dico);
        QCOMPARE(plan(&arbre_), attendu);
        // The whole list is compared: one failed request gives one box, whose title drops the _K4
        // of the entry point.
        QCOMPARE(titres(), QStringList{titre});
    }

    void codeEnDoubleLaisseDeCoteAvecSonSousArbre()
    {
        // N2 lists N1.T1 again, with a subtree of its own.
        ScriptedEngine::setAnswer("DicoAction_CCAM_K4",
                                  enregistrements({{"N1.T1", "Type répété", ""}, {"G2", "Réparer", "Restaurer"}}), "N2");
        RemplirArbreDictionnaire(&arbre_, D::Actions);
        QCOMPARE(plan(&arbre_), (QStringList{"N1=Nature un", ".N1.T1=Type un", "..G1=Agrandir (A)",
                                            "...G1.1=Dilatation (A)", "N2=Nature deux", ".G2=Réparer (B)"}));
        // One call, made under N1, shows that the repeated node was skipped before its children
        // were requested. G2, listed after it, is still added.
        QCOMPARE(appelsDe("DicoAction_CCAM_K4").count("DicoAction_CCAM_K4(N1.T1)"), 1);
        QVERIFY(services->boites.empty());
    }

    void actionARendreEnEchecDonneLeLibelleSeul()
    {
        // Only G2's action fails, so G1 must keep its "(A)".
        ScriptedEngine::setAnswer("ActionARendre_CCAM_K4", reponse(-2), "G2");
        RemplirArbreDictionnaire(&arbre_, D::Actions);
        QCOMPARE(noeud(&arbre_, "G2")->text(0), QStringLiteral("Réparer"));
        QCOMPARE(noeud(&arbre_, "G1")->text(0), QStringLiteral("Agrandir (A)"));
        QCOMPARE(titres(), QStringList{"Anomalie (ActionARendre_CCAM)"});
        // Only the action tree asks for actions.
        ScriptedEngine::reset();
        // reset() forgets the answers along with the calls. Without them the two trees would be
        // empty and the check below would prove nothing.
        dictionnaires();
        RemplirArbreDictionnaire(&arbre_, D::ModesAcces);
        RemplirArbreDictionnaire(&arbre_, D::Topographies);
        QVERIFY(appelsDe("ActionARendre_CCAM_K4").isEmpty());
    }
};

QTEST_MAIN(TestRemplissage)
#include "tst_remplissage.moc"

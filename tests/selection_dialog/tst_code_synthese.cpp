// The synthesis code display: built from the labels' tags and from the
// letters typed, and read back into the criteria sent to the engine.

#include "CodeSynthese.h"

#include <QTest>

using namespace CodeSynthese;

// Checks the functions that build and read the synthesis code display: four one-character
// positions separated by spaces, with '-' for an empty one. The first two positions hold the
// topography, the third the action and the fourth the access mode. The tests follow the display
// both ways, from label tags or typed letters to the four positions, then from the positions to
// the three criteria. The functions are called directly on strings, with no dialog or engine, and
// the data rows do not depend on one another.
class TestCodeSynthese : public QObject {
    Q_OBJECT

private slots:
    // Each function rewrites its own positions and leaves the others alone. Topography owns two,
    // so a one-letter tag must also clear the second: "- - A -" with "N" gives "N - A -".
    void gestionnairesDesLibelles_data()
    {
        QTest::addColumn<QString>("partie");
        QTest::addColumn<QString>("affichage");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("topographie vide") << "topographie" << "A B C D" << "" << "- - C D";
        QTest::newRow("topographie d'une lettre") << "topographie" << "- - A -" << "N" << "N - A -";
        QTest::newRow("topographie de deux lettres") << "topographie" << "N - A -" << "AB" << "A B A -";
        QTest::newRow("action") << "action" << "- - - -" << "A" << "- - A -";
        QTest::newRow("action vide") << "action" << "A B A C" << "" << "A B - C";
        QTest::newRow("mode d'accès") << "mode" << "A B A -" << "C" << "A B A C";
        QTest::newRow("mode d'accès vide") << "mode" << "A B A C" << "" << "A B A -";
    }
    void gestionnairesDesLibelles()
    {
        QFETCH(QString, partie);
        QFETCH(QString, affichage);
        QFETCH(QString, tag);
        QFETCH(QString, attendu);
        // Any part other than "topographie" and "action" falls through to the access mode, so a
        // mistyped name in a new row would test the wrong function.
        const QString obtenu = partie == "topographie" ? AvecTopographie(affichage, tag)
                               : partie == "action"    ? AvecAction(affichage, tag)
                                                       : AvecModeAcces(affichage, tag);
        QCOMPARE(obtenu, attendu);
    }

    void desTags()
    {
        QCOMPARE(DesTags("AB", "A", "C"), QStringLiteral("A B A C"));
        QCOMPARE(DesTags("N", "", "Q"), QStringLiteral("N - - Q"));
        QCOMPARE(DesTags("", "", ""), Vide);
    }

    void saisieQuittee_data()
    {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("vide") << "" << "- - - -";
        QTest::newRow("une lettre") << "A" << "A - - -";
        QTest::newRow("deux lettres") << "AB" << "A B - -";
        QTest::newRow("trois") << "A-B" << "A - B -";
        QTest::newRow("quatre") << "ABCD" << "A B C D";
        QTest::newRow("espaces autour ôtés") << " A " << "A - - -";
        // Outer spaces are trimmed, but an inner one holds a place: "A B" is three characters, so
        // B lands in the third position, the action, not in the second.
        QTest::newRow("espace intérieur lu comme -") << "A B" << "A - B -";
        QTest::newRow("rien que des espaces") << "   " << "- - - -";
        // An entry longer than four characters is not cut down to "A B C D"; the whole of it gives
        // the empty display.
        QTest::newRow("cinq caractères") << "ABCDE" << "- - - -";
    }
    void saisieQuittee()
    {
        QFETCH(QString, saisie);
        QFETCH(QString, attendu);
        QCOMPARE(DeLaSaisie(saisie), attendu);
    }

    void saisieNormalisee_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("minuscules") << "ab" << "AB";
        QTest::newRow("espace") << "a b" << "A-B";
        QTest::newRow("tiret gardé") << "-b" << "-B";
        QTest::newRow("accents") << "éàç" << "EAC";
        QTest::newRow("chiffre inchangé") << "a1" << "A1";
    }
    void saisieNormalisee()
    {
        QFETCH(QString, tape);
        QFETCH(QString, attendu);
        QCOMPARE(SaisieNormalisee(tape), attendu);
    }

    void criteres_data()
    {
        QTest::addColumn<QString>("affichage");
        QTest::addColumn<QStringList>("attendu");
        QTest::newRow("topographie de deux lettres") << "A B - -" << QStringList{"AB", "", ""};
        QTest::newRow("topographie et action") << "A - B -" << QStringList{"A", "B", ""};
        // The leading '-' stays in the criterion to show that B is the second letter. A trailing
        // one is dropped ("A -" gives "A"), and two empty positions give an empty string, not
        // "--".
        QTest::newRow("seconde lettre seule") << "- B - -" << QStringList{"-B", "", ""};
        QTest::newRow("seconde lettre et mode") << "- B - C" << QStringList{"-B", "", "C"};
        QTest::newRow("action et mode") << "- - A C" << QStringList{"", "A", "C"};
        QTest::newRow("les quatre") << "A B A C" << QStringList{"AB", "A", "C"};
        QTest::newRow("aucun") << "- - - -" << QStringList{"", "", ""};
    }
    void criteres()
    {
        QFETCH(QString, affichage);
        QFETCH(QStringList, attendu);
        const Criteres c = CriteresDe(affichage);
        // The extra parentheses keep the commas of the braced list from being read as separate
        // macro arguments.
        QCOMPARE((QStringList{c.topographie, c.action, c.modeAcces}), attendu);
        QCOMPARE(c.vides(), attendu == QStringList({"", "", ""}));
    }
};

QTEST_MAIN(TestCodeSynthese)
#include "tst_code_synthese.moc"

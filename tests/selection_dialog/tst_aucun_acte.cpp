// The message of the three result lists when a new search found no act:
// shown only then, no row, mouse-transparent, centred, hidden by the next row
// and by every emptying of the list.

#include "EtiquetteAucunActe.h"
#include "../pickers/FixtureSelecteurs.h"
#include "FixtureSelection.h"
#include "ListeResultatsCCAM.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace Fixture;

namespace {

const QString Texte = QStringLiteral("Aucun acte ne correspond à la recherche.");

ListeResultatsCCAM *lexico() { return controle<ListeResultatsCCAM>("fpListeLexicoCCAM"); }
ListeResultatsCCAM *pasAPas() { return controle<ListeResultatsCCAM>("fpListeCCAMPasaPAS"); }
ListeResultatsCCAM *synthese() { return controle<ListeResultatsCCAM>("fpListeSyntheseCCAM"); }
QLabel *message(const char *nom) { return controle<QLabel>(nom); }

void rechercherLexico(const QString &terme)
{
    auto *boite = controle<QComboBox>("DebLexico1");
    boite->setEditText(terme);
    controle<QPushButton>("BoutonRechercheLexico")->click();
}

// The message's centre is the viewport's, to a pixel.
bool centre(const QLabel *l, const ListeResultatsCCAM *liste)
{
    const QPoint d = l->geometry().center() - liste->viewport()->rect().center();
    return std::abs(d.x()) <= 1 && std::abs(d.y()) <= 1;
}

} // namespace

class TestAucunActe : public QObject, Banc {
    Q_OBJECT

private slots:
    void init()
    {
        preparer();
        FixtureSelecteurs::dictionnaires();
        module();
        // A specialty with its own list of acts, for its button.
        ModuleCCAM::gTypeSpecialite = 1;
        ModuleCCAM::gSpecialite = 2;
        ModuleCCAM::gLibelleSpecialite = QStringLiteral("ANESTHESIOLOGIE");
        frmSelectCCAM &dialogue = ouvrir();
        QApplication::setActiveWindow(&dialogue);
        QTRY_VERIFY(dialogue.isActiveWindow());
    }
    void cleanup() { ranger(); }

    void lexicoMontreCacheEtCentre()
    {
        controle<QRadioButton>("optSearch(1)")->click();
        QLabel *l = message("lblAucunActeLexico");
        QVERIFY(l->isHidden());
        QCOMPARE(l->parentWidget(), lexico()->viewport());
        ScriptedEngine::setAnswer("RechercheCodeLexico_CCAM_K4", reponse(0));
        rechercherLexico("zzz");
        QVERIFY(l->isVisible());
        QCOMPARE(l->text(), Texte);
        QCOMPARE(lexico()->ListCount(), 0);
        QVERIFY(l->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(centre(l, lexico()));
        lexico()->resize(lexico()->width() - 120, lexico()->height() - 60);
        QTRY_VERIFY(centre(l, lexico()));
        // The next row hides it.
        ScriptedEngine::setAnswer("RechercheCodeLexico_CCAM_K4",
                                  enregistrements({{code13("AAAA001"), "Scanographie du thorax", ""}}));
        rechercherLexico("scano");
        QCOMPARE(lexico()->ListCount(), 1);
        QVERIFY(l->isHidden());
        // An engine error empties the list: no message.
        ScriptedEngine::setAnswer("RechercheCodeLexico_CCAM_K4", reponse(0));
        rechercherLexico("zzz");
        QVERIFY(l->isVisible());
        ScriptedEngine::setAnswer("RechercheCodeLexico_CCAM_K4", reponse(-6));
        rechercherLexico("zzz");
        QVERIFY(l->isHidden());
        QCOMPARE(services->boites.size(), size_t(1));
        // The other lists never show theirs.
        QVERIFY(message("lblAucunActePasaPas")->isHidden());
        QVERIFY(message("lblAucunActeSynthese")->isHidden());
    }

    void pasAPasNouvelleRechercheSeulement()
    {
        controle<QRadioButton>("optSearch(2)")->click();
        QLabel *l = message("lblAucunActePasaPas");
        QCOMPARE(l->parentWidget(), pasAPas()->viewport());
        ScriptedEngine::setAnswer("RechercheCodeParPas_CCAM_K4", reponse(0));
        taper(controle<QLineEdit>("Deb"), "zz");
        QVERIFY(l->isVisible());
        QCOMPARE(pasAPas()->ListCount(), 0);
        // An emptied box empties the list and hides it.
        controle<QLineEdit>("Deb")->clear();
        QVERIFY(l->isHidden());
        // A first page of 9, then an empty next page: rows stay, no message.
        std::vector<QStringList> page;
        for (int i = 1; i <= 9; ++i)
            page.push_back({code13(QStringLiteral("AAAA00%1").arg(i)), QStringLiteral("Acte %1").arg(i), ""});
        ScriptedEngine::setAnswer("RechercheCodeParPas_CCAM_K4", enregistrements(page));
        taper(controle<QLineEdit>("Deb"), "a");
        QCOMPARE(pasAPas()->ListCount(), 9);
        ScriptedEngine::setAnswer("RechercheCodeParPas_CCAM_K4", reponse(0));
        QVERIFY(QMetaObject::invokeMethod(controle<QTimer>("Timer_CCAM"), "timeout"));
        QCOMPARE(pasAPas()->ListCount(), 9);
        QVERIFY(l->isHidden());
    }

    void syntheseEtSpecialite()
    {
        controle<QRadioButton>("optSearch(3)")->click();
        ScriptedEngine::setAnswer("RechercheParCode_CCAM_K4", reponse(0));
        taper(controle<QLineEdit>("txtCodeRechercheSaisi"), "ab");
        QTest::mouseClick(controle<QPushButton>("BoutonRechercheSynthese"), Qt::LeftButton);
        QVERIFY(message("lblAucunActeSynthese")->isVisible());
        QCOMPARE(synthese()->ListCount(), 0);
        // The specialty's list, shown in the lexical list.
        ScriptedEngine::setAnswer("ListeCodesParSpecialite_CCAM_K4", reponse(0), "2");
        controle<QRadioButton>("optSearch(1)")->click();
        controle<QPushButton>("cmdSearchCCAMParSpecialite")->click();
        QVERIFY(message("lblAucunActeLexico")->isVisible());
    }
};

QTEST_MAIN(TestAucunActe)
#include "tst_aucun_acte.moc"

// Start records the act it hands back only when the practitioner validated
// it: the trimmed code, once more, on the service's date.

#include "../selection_dialog/FixtureSelection.h"
#include "../selection_dialog/PiloteDialogue.h"
#include "ctlCCAM_K4.h"

#include <QPushButton>
#include <QTemporaryDir>

using namespace Fixture;
using ScriptedEngine::setAnswer;

namespace {

// The ways out of the dialog. Only the first one is a validation; the last tries to validate, is
// refused, and then cancels.
enum class Sortie { Selectionner, Annuler, Echap, Fermeture, RefusSrtPuisAnnuler };

} // namespace

// Lets the enum travel through QTest's data columns. The macro has to stand at global scope,
// before the first use of the type as a column.
Q_DECLARE_METATYPE(Sortie)

class TestStartActesFrequents : public QObject, Banc {
    Q_OBJECT
    std::unique_ptr<ctlCCAM_K4> ctl;
    // Holds the SQLite file, so it has to outlive the service that uses it.
    std::unique_ptr<QTemporaryDir> dossier;

private slots:
    void init()
    {
        preparer(QDate(2024, 3, 15));
        dossier = std::make_unique<QTemporaryDir>();
        // A new file for each data row, so the counts start from zero and rows cannot affect one
        // another.
        Services::installer(Services::actesFrequentsSQLite(dossier->filePath(QStringLiteral("actes.sqlite"))));
        setAnswer("Connection_CCAM_K4", reponse(1));
        setAnswer("LibelleSpecialite_CCAM_K4", reponse(1, {"Chirurgie", "1"}));
        setAnswer("ArborescenceCode_CCAM_K4", reponse(1, {"12|10"}), code13("AAAA002"));
        ctl = std::make_unique<ctlCCAM_K4>();
        ctl->setCheminSESAMIni("/chemin/SESAM.ini");
        ctl->setCodeCCAMSelected("aaaa002");
    }
    void cleanup()
    {
        ctl.reset();
        ranger();
        // The SQLite service is replaced before its directory is removed; the reverse order would
        // delete the file under a service still installed.
        Services::installer(std::unique_ptr<ServiceActesFrequents>());
        dossier.reset();
    }

    void seulementApresValidation_data()
    {
        QTest::addColumn<Sortie>("sortie");
        QTest::addColumn<int>("enregistres");
        QTest::newRow("« &Sélectionner »") << Sortie::Selectionner << 1;
        QTest::newRow("« &Annuler »") << Sortie::Annuler << 0;
        QTest::newRow("Échap") << Sortie::Echap << 0;
        QTest::newRow("case de fermeture") << Sortie::Fermeture << 0;
        QTest::newRow("refus SRT puis « &Annuler »") << Sortie::RefusSrtPuisAnnuler << 0;
    }
    void seulementApresValidation()
    {
        QFETCH(Sortie, sortie);
        // With SRT in use and the engine answering 0 for this act, the validation is turned down
        // and the dialog stays open.
        if (sortie == Sortie::RefusSrtPuisAnnuler) {
            ctl->setUseSrt(1);
            setAnswer("IsSRT_CCAM_K4", reponse(0), code13("AAAA002"));
        }
        // Twice: the count grows, the date follows the service's.
        for (int fois = 1; fois <= 2; ++fois) {
            // Set again for each round, because a cancelled Start empties the code.
            ctl->setCodeCCAMSelected("aaaa002");
            PiloteDialogue pilote("frmSelectCCAM", [&](QDialog &d) {
                QCOMPARE(frmSelectCCAM::instance().CodeCCAMSelected(), code13("AAAA002"));
                switch (sortie) {
                case Sortie::Selectionner: controle<QPushButton>("cmdAnnuler(1)")->click(); break;
                case Sortie::Annuler: controle<QPushButton>("cmdAnnuler(0)")->click(); break;
                case Sortie::Echap: QTest::keyClick(&d, Qt::Key_Escape); break;
                case Sortie::Fermeture: d.close(); break;
                case Sortie::RefusSrtPuisAnnuler:
                    controle<QPushButton>("cmdAnnuler(1)")->click();
                    // Proves that the refusal really took place; had the dialog closed, the row
                    // would only repeat the plain validation.
                    QVERIFY(d.isVisible());
                    controle<QPushButton>("cmdAnnuler(0)")->click();
                    break;
                }
            });
            ctl->Start();
            QCOMPARE(pilote.fois(), 1);
            QFETCH(int, enregistres);
            const auto actes = Services::actesFrequents().actes();
            // The number of entries stays at one after the second validation, since the same act
            // adds to its count and not to the list.
            QCOMPARE(int(actes.size()), enregistres);
            if (enregistres) {
                QCOMPARE(actes[0].code, QStringLiteral("AAAA002"));
                // The count is 1 after the first round and 2 after the second. The code is stored
                // without the padding the dialog works with.
                QCOMPARE(actes[0].nombre, fois);
                QCOMPARE(actes[0].date, QDate(2024, 3, 15));
            }
        }
    }
};

QTEST_MAIN(TestStartActesFrequents)
#include "tst_start_actes_frequents.moc"

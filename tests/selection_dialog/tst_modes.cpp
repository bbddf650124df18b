// Switching between the four search modes.

#include "PiloteDialogue.h"
#include "FixtureSelection.h"
#include "Twips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using namespace Fixture;

class TestModes : public QObject, Banc {
    Q_OBJECT

    static bool aLeFocus(const QString &nom)
    {
        // A composite control may hand the focus to a child, as an editable combo box does to its
        // line edit, so a focused descendant counts as well. With no focus widget at all the
        // answer is false.
        QWidget *w = controle(nom);
        QWidget *f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }

private slots:
    void init()
    {
        // The act is given to the module and the answers are scripted before ouvrir(), because the
        // dialog looks the act up while it opens. The path "12|10" is what leaves A12 and A10
        // expanded in the tree, as allerRetourGardeLArbre() checks.
        preparer();
        module(0, code13("AAAA002"));
        ScriptedEngine::setAnswer("ArborescenceCode_CCAM_K4", reponse(1, {"12|10"}));
        ScriptedEngine::setAnswer("LibelleLong_CCAM_K4", reponse(1, {"Libellé long"}));
        frmSelectCCAM &dialogue = ouvrir();
        // Offscreen windows are not activated again when shown a second time.
        QApplication::setActiveWindow(&dialogue);
        QTRY_VERIFY(dialogue.isActiveWindow());
    }
    void cleanup() { ranger(); }

    // One row for each option: its index, the frame it shows and the control that must receive the
    // focus. The keyboard test reuses the table.
    void basculer_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("cadre");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Lexico") << 1 << "FrameLexico" << "DebLexico1";
        QTest::newRow("Pas à pas") << 2 << "FramePasaPas" << "Deb";
        QTest::newRow("Synthèse du code") << 3 << "FrameSynthese" << "txtCodeRechercheSaisi";
        QTest::newRow("Arborescence") << 0 << "FrameArborescence" << "treCCAM";
    }
    void basculer()
    {
        QFETCH(int, mode);
        QFETCH(QString, cadre);
        // Leave the tree first so that every row really switches.
        controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(mode == 0 ? 1 : 0))->click();
        // Clicking a radio button that is already checked switches nothing. Mode 0 is therefore
        // reached from mode 1, and the others from mode 0.
        controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(mode))->click();

        // All four options are checked, not just the chosen one: the option left behind must lose
        // its bold font and its blue.
        for (int k = 0; k < 4; ++k) {
            auto *option = controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(k));
            QCOMPARE(option->font().bold(), k == mode);
            QCOMPARE(option->palette().color(QPalette::WindowText),
                     k == mode ? QColor(0, 102, 179) : QColor(Qt::black));
        }
        for (const char *c : {"FrameArborescence", "FrameLexico", "FramePasaPas", "FrameSynthese"})
            QCOMPARE(controle(c)->isVisible(), cadre == c);
        QFETCH(QString, focus);
        // The focus may arrive after the click has returned, so it is waited for and not read
        // once.
        QTRY_VERIFY(aLeFocus(focus));
        // The host's act stays the current one, and the panel shows it.
        QVERIFY(controle("txtLibelleLong")->isVisible());
        QCOMPARE(frmSelectCCAM::instance().CodeCCAMSelected(), code13("AAAA002"));
        // Entering mode 3 opens the entry box at once, and picTromb must be hidden while it is
        // open.
        if (mode == 3) {
            QVERIFY(controle("txtCodeRechercheSaisi")->isVisible());
            QVERIFY(!controle("picTromb")->isVisible());
        }
        if (mode == 1) {
            // The design positions are in twips, so they go through the same conversion as the
            // dialog's controls before being compared with pixels.
            const int gauches[3] = {2070, 4470, 6855};
            for (int i = 0; i < 3; ++i)
                QCOMPARE(controle(QStringLiteral("DebLexico%1").arg(i + 1))->x(), Twips::px(gauches[i]));
        }
    }

    void basculerAuClavier_data() { basculer_data(); }
    void basculerAuClavier()
    {
        // An arrow moves between the options: the mode's own control gets the
        // focus as with the mouse, not the option.
        QFETCH(int, mode);
        QFETCH(QString, cadre);
        QFETCH(QString, focus);
        // The start is the neighbour from which one arrow reaches the mode. Mode 3 starts on
        // option 2 and takes Right; mode 0 has no option before it, so it starts on option 1 and
        // takes Left.
        const int depart = mode == 0 ? 1 : mode - 1;
        auto *option = controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(depart));
        option->click();
        // Choosing the starting mode sends the focus to that mode's control. It has to be put back
        // on the option, or the arrow would go elsewhere.
        option->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(option, mode == 0 ? Qt::Key_Left : Qt::Key_Right);
        QVERIFY(controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(mode))->isChecked());
        QVERIFY(controle(cadre)->isVisible());
        QTRY_VERIFY(aLeFocus(focus));
        if (mode == 3) {
            QVERIFY(controle("txtCodeRechercheSaisi")->isVisible());
            QVERIFY(!controle("picTromb")->isVisible());
        }
    }

    void raccourcis_data()
    {
        // Ctrl and the digit, or the key that bears it on a French keyboard.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("touche");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("focus");
        const char *const focus[4] = {"treCCAM", "DebLexico1", "Deb", "txtCodeRechercheSaisi"};
        // On a French keyboard the unshifted keys of the digits 1 to 4 give these four characters,
        // listed in the order of the modes.
        const int francaises[4] = {Qt::Key_Ampersand, Qt::Key_Eacute, Qt::Key_QuoteDbl, Qt::Key_Apostrophe};
        const char *const textes[4] = {"&", "é", "\"", "'"};
        for (int m = 0; m < 4; ++m) {
            // Modes count from 0 and digits from 1: mode 2 gets Key_3 with the text "3", and its
            // second row the double quote key. Two rows for each of four modes make eight.
            QTest::addRow("Ctrl+%d", m + 1) << m << int(Qt::Key_1 + m) << QString::number(m + 1) << focus[m];
            QTest::addRow("Ctrl+%s", textes[m]) << m << francaises[m] << QString::fromUtf8(textes[m]) << focus[m];
        }
    }
    void raccourcis()
    {
        QFETCH(int, mode);
        QFETCH(int, touche);
        QFETCH(QString, texte);
        QFETCH(QString, focus);
        // The key goes to whichever widget has the focus, since a shortcut must work from there.
        // sendKeyEvent() takes the text apart from the key code, which the French characters need.
        // A QVERIFY that fails in the lambda leaves the lambda only, though the test is still
        // marked as failed.
        const auto presser = [&] {
            QWidget *f = QApplication::focusWidget();
            QVERIFY(f);
            QTest::sendKeyEvent(QTest::Click, f, Qt::Key(touche), texte, Qt::ControlModifier);
        };
        // From another mode, with the focus in its control.
        controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(mode == 2 ? 1 : 2))->click();
        // The first press must start from a settled state: presser() needs a focus widget, and a
        // late focus change from the switch could otherwise pass for the shortcut's effect.
        QTRY_VERIFY(aLeFocus(mode == 2 ? "DebLexico1" : "Deb"));
        presser();
        QVERIFY(controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(mode))->isChecked());
        QCOMPARE(controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(mode))->font().bold(), true);
        QTRY_VERIFY(aLeFocus(focus));
        // On the mode shown, from a button: the focus goes back to its control.
        controle("cmdAPropos")->setFocus();
        QTRY_VERIFY(aLeFocus("cmdAPropos"));
        // The mode does not change this time, so what is tested is the return of the focus from
        // the button to the mode's control.
        presser();
        QVERIFY(controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(mode))->isChecked());
        QTRY_VERIFY(aLeFocus(focus));
        if (mode == 3) {
            // The entry box open with letters typed: they stay.
            QTest::keyClicks(controle("txtCodeRechercheSaisi"), "EB");
            // A third press with text in the box: choosing the mode again must not start the entry
            // afresh and lose "EB".
            presser();
            QCOMPARE(controle<QLineEdit>("txtCodeRechercheSaisi")->text(), QStringLiteral("EB"));
            QVERIFY(aLeFocus(focus));
        }
        QVERIFY(services->boites.empty());
    }

    // The last column is where the round begins. The dialog opens on mode 0 with the focus on the
    // option itself; after a click on another option the focus is in that mode's control.
    void tabulationFaitLeTour_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("depart");
        QTest::newRow("Arborescence") << 0 << "optSearch(0)";
        QTest::newRow("Pas à pas") << 2 << "Deb";
        QTest::newRow("Synthèse du code, saisie ouverte") << 3 << "txtCodeRechercheSaisi";
    }
    void tabulationFaitLeTour()
    {
        // With an act in the panel and the specialty's frame shown, Tab goes
        // round every control and back to where it started; Shift+Tab goes the
        // same way back. No control keeps the focus, none is skipped.
        QFETCH(int, mode);
        QFETCH(QString, depart);
        module(0, code13("AAAA002"));
        // The specialty is set after module() and before ouvrir(), so that this opening takes it
        // into account. It adds its check box and search button to the round.
        ModuleCCAM::gTypeSpecialite = 1;
        ModuleCCAM::gLibelleSpecialite = QStringLiteral("Chirurgie");
        frmSelectCCAM &dialogue = ouvrir();
        QApplication::setActiveWindow(&dialogue);
        QTRY_VERIFY(dialogue.isActiveWindow());
        QVERIFY(controle("txtLibelleLong")->isVisible());
        if (mode != 0)
            controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(mode))->click();
        QTRY_VERIFY(aLeFocus(depart));
        // The widget that really has the focus is kept, which may be a child of the control named
        // in the table. The round ends when this same widget comes back.
        QWidget *debut = QApplication::focusWidget();
        // Records the name of each focused widget before leaving it, so the list begins with the
        // start and does not repeat it at the end. The limit of 40 steps ends the loop if some
        // control keeps the focus; the comparison with debut after the call then fails.
        const auto tour = [&](bool enAvant) {
            QStringList noms;
            for (int i = 0; i < 40; ++i) {
                QWidget *f = QApplication::focusWidget();
                noms << f->objectName();
                // Shift+Tab reaches a widget as Key_Backtab with the Shift modifier, so both are
                // given.
                QTest::keyClick(f, enAvant ? Qt::Key_Tab : Qt::Key_Backtab,
                                enAvant ? Qt::NoModifier : Qt::ShiftModifier);
                if (QApplication::focusWidget() == debut)
                    break;
            }
            return noms;
        };
        const QStringList aller = tour(true);
        QCOMPARE(QApplication::focusWidget(), debut);
        // A count of 0 means the control was skipped, and 2 that the round passed through it
        // twice. The message prints the whole path.
        for (const char *nom : {"cboPhase", "chkRestrictionSpecialite", "cmdSearchCCAMParSpecialite", "cmdAPropos",
                                "cmdAnnuler(1)", "cmdAnnuler(0)"})
            QVERIFY2(aller.count(QLatin1String(nom)) == 1, qPrintable(nom + QStringLiteral(" : ") + aller.join(' ')));
        QStringList retour = tour(false);
        QCOMPARE(QApplication::focusWidget(), debut);
        // Both lists begin with the starting control, so that one stays in place and the rest is
        // reversed: going A B C D, coming back A D C B, which becomes A B C D again.
        std::reverse(retour.begin() + 1, retour.end());
        QCOMPARE(retour, aller);
    }

    void bullesDesOptions()
    {
        for (int k = 0; k < 4; ++k)
            QCOMPARE(controle(QStringLiteral("optSearch(%1)").arg(k))->toolTip(),
                     QStringLiteral("Raccourci clavier : Ctrl+%1").arg(k + 1));
    }

    void rouvertSurLaPremiereOption_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("Lexico") << 1;
        QTest::newRow("Pas à pas") << 2;
        QTest::newRow("Synthèse du code") << 3;
    }
    void rouvertSurLaPremiereOption()
    {
        // Each opening starts where the first one does, whatever had the
        // focus when the dialog was last closed.
        QFETCH(int, mode);
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        // Choosing the mode moves the focus away from the options before the dialog is closed, so
        // the next opening has something to undo.
        controle<QRadioButton>(QStringLiteral("optSearch(%1)").arg(mode))->click();
        controle<QPushButton>("cmdAnnuler(0)")->click();
        QVERIFY(!dialogue.isVisible());
        ouvrir();
        QApplication::setActiveWindow(&dialogue);
        // The dialog's own focusWidget() is read, not the application's: it does not depend on the
        // window having become active.
        QCOMPARE(dialogue.focusWidget(), controle("optSearch(0)"));
        QVERIFY(!controle("txtCodeRechercheSaisi")->isVisible());
    }

    void aPropos()
    {
        // The about box opens over the dialog and changes nothing in it.
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        // The pilot is set up before the click because the about box is modal: it has to be met
        // and dealt with while it is open. fois() then proves that it appeared, and just once.
        PiloteDialogue pilote("APropos", [](QDialog &boite) { QVERIFY(boite.isModal()); });
        controle<QPushButton>("cmdAPropos")->click();
        QCOMPARE(pilote.fois(), 1);
        QVERIFY(dialogue.isVisible());
        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA002"));
        QVERIFY(controle("txtLibelleLong")->isVisible());
    }

    void allerRetourGardeLArbre()
    {
        frmSelectCCAM &dialogue = frmSelectCCAM::instance();
        QVERIFY(controle("txtLibelleLong")->isVisible());
        // The count of engine calls is taken before the round trip and compared after it: coming
        // back to the tree must reuse the nodes already loaded and ask for nothing.
        const qsizetype appels = ScriptedEngine::calls().size();
        controle<QRadioButton>("optSearch(1)")->click();
        controle<QRadioButton>("optSearch(0)")->click();
        QVERIFY(noeud("A10")->isExpanded());
        QVERIFY(noeud("A12")->isExpanded());
        // The current item and the selected item are separate states in a Qt tree, so both are
        // checked.
        QCOMPARE(arbre()->currentItem(), noeud("B" + code13("AAAA002")));
        QVERIFY(noeud("B" + code13("AAAA002"))->isSelected());
        QVERIFY(controle("txtLibelleLong")->isVisible());
        QCOMPARE(ScriptedEngine::calls().size(), appels);
        // The act chosen before the switch is still the one validated.
        controle<QPushButton>("cmdAnnuler(1)")->click();
        QVERIFY(!dialogue.isVisible());
        QCOMPARE(dialogue.CodeCCAMSelected(), code13("AAAA002"));
    }
};

QTEST_MAIN(TestModes)
#include "tst_modes.moc"

// Opening the selection dialog: filters, specialty box, the first two levels
// of the tree and the initial position on the caller's act.

#include "FixtureSelection.h"
#include "Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace Fixture;
using ScriptedEngine::calls;

// Opens the dialog under various settings and checks the state it starts in: filters, layout, tree
// rows, the order of engine calls and the act selected at the start. Loading reads the ModuleCCAM
// globals and the scripted answers, so each test sets them before ouvrir(); changing them
// afterwards would test nothing. The dialog is one instance that survives hiding, and the last
// tests show it twice to check that the previous showing leaves no trace in the next.
class TestChargement : public QObject, Banc {
    Q_OBJECT

    static QStringList ouverts()
    {
        QStringList k;
        // The result follows the order of this list, not the order in which nodes were opened.
        // Nodes not loaded yet, such as A111 before A10 is opened, are skipped rather than treated
        // as an error.
        for (const char *cle : {"A10", "A11", "A12", "A20", "A21", "A30", "A111"})
            if (QTreeWidgetItem *n = noeud(cle); n && n->isExpanded())
                k << cle;
        return k;
    }

private slots:
    void init()
    {
        // Only default settings here: the dialog is not opened, so a test can still call module()
        // again with its own values.
        preparer();
        module();
    }
    void cleanup() { ranger(); }

    void filtres_data()
    {
        QTest::addColumn<int>("useSrt");
        QTest::addColumn<QList<bool>>("coches");
        QTest::addColumn<int>("phase");
        QTest::addColumn<bool>("modifiables");
        QTest::addColumn<QString>("activites");
        QTest::addColumn<QString>("phases");
        QTest::newRow("sans restriction") << 0 << QList<bool>{true, true, true} << 0 << true << "1|2|3|4|5" << "0|1|2|3";
        // The first box alone stands for activities 1|2|3; the other two together add 4 and 5.
        // Phase index 1 shows "0" and restricts the phases to "0", whereas index 0 shows "Toutes"
        // and gives 0|1|2|3.
        QTest::newRow("SRT") << 1 << QList<bool>{true, false, false} << 1 << false << "1|2|3" << "0";
        // Only the value 1 restricts; 2 gives the same state as 0.
        QTest::newRow("autre valeur") << 2 << QList<bool>{true, true, true} << 0 << true << "1|2|3|4|5" << "0|1|2|3";
    }
    void filtres()
    {
        QFETCH(int, useSrt);
        QFETCH(QList<bool>, coches);
        // Replaces the defaults set by init() and must come before ouvrir(), which turns the value
        // into filter states.
        module(useSrt);
        ouvrir();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(controle<QCheckBox>(QStringLiteral("chkActivite(%1)").arg(i))->isChecked(), coches[i]);
        auto *phase = controle<QComboBox>("cboPhase");
        QTEST(phase->currentIndex(), "phase");
        QCOMPARE(phase->currentText(), useSrt == 1 ? QStringLiteral("0") : QStringLiteral("Toutes"));
        QTEST(controle("fraActivite")->isEnabled(), "modifiables");
        QTEST(ModuleCCAM::gStrActivite, "activites");
        QTEST(ModuleCCAM::gStrPhase, "phases");
    }

    void specialite_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("libelle");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<bool>("restreint");
        QTest::newRow("libellé") << 1 << "Chirurgie générale" << true << "Spécialité : Chirurgie générale" << true;
        // Without a label the title falls back on the specialty number, 42 here.
        QTest::newRow("libellé vide") << 1 << "" << true << "Spécialité : 42" << true;
        // For type 2 the frame is hidden, and its title and check box must be reset as well,
        // although a label and a number are set.
        QTest::newRow("autre type") << 2 << "Chirurgie générale" << false << "" << false;
    }
    void specialite()
    {
        QFETCH(int, type);
        QFETCH(QString, libelle);
        ModuleCCAM::gTypeSpecialite = type;
        ModuleCCAM::gLibelleSpecialite = libelle;
        ModuleCCAM::gSpecialite = 42;
        ouvrir();
        auto *cadre = controle<QGroupBox>("fraRestrictionSpecialite");
        QTEST(cadre->isVisible(), "visible");
        QTEST(cadre->title(), "titre");
        QTEST(controle<QCheckBox>("chkRestrictionSpecialite")->isChecked(), "restreint");
    }

    void deuxPremiersNiveaux()
    {
        frmSelectCCAM &dialogue = ouvrir();
        QTreeWidget *tree = arbre();
        QCOMPARE(tree->topLevelItemCount(), 3);
        QStringList textes;
        for (int i = 0; i < 3; ++i)
            textes << tree->topLevelItem(i)->text(0);
        QCOMPARE(textes, QStringList({"1 - Chapitre A", "2 - Chapitre B", "3 - Chapitre C"}));
        QCOMPARE(cles(noeud("A10")), QStringList({"A11", "A12"}));
        QCOMPARE(noeud("A12")->text(0), QStringLiteral("2 - Sous-chapitre A2"));
        QCOMPARE(noeud("A11")->childCount(), 0); // the third level waits for an expansion
        // A30 has no sub-chapter, and its acts are not fetched at this stage: the call list below
        // holds no NoeudCode.
        QCOMPARE(noeud("A30")->childCount(), 0);
        // Having children loaded in advance does not mark a node as expanded: A10 has two and its
        // flag is still 0.
        for (const char *cle : {"A10", "A11", "A20", "A30"})
            QCOMPARE(noeud(cle)->data(0, Qt::UserRole + 1).toInt(), 0);
        QVERIFY(ouverts().isEmpty());
        // Only chapters are asked while opening: 1 + one per top-level chapter.
        QCOMPARE(calls(), QStringList({"ArbreNoeudCode_CCAM_K4(1)", "ArbreNoeudCode_CCAM_K4(10)",
                                       "ArbreNoeudCode_CCAM_K4(20)", "ArbreNoeudCode_CCAM_K4(30)",
                                       "ArborescenceCode_CCAM_K4(             )"}));
        // The path to an act is requested even when there is none to find. The code sent is then
        // all blanks and nothing gets selected.
        QCOMPARE(dialogue.CodeCCAMSelected(), QString());
        QVERIFY(services->boites.empty());
        QVERIFY(controle<QRadioButton>("optSearch(0)")->isChecked());
        QVERIFY(controle("FrameArborescence")->isVisible());
        // The four search frames lie on exactly the same place, so visibility alone decides which
        // one the user sees.
        for (const char *cadre : {"FrameLexico", "FramePasaPas", "FrameSynthese"}) {
            QVERIFY(!controle(cadre)->isVisible());
            QCOMPARE(controle(cadre)->geometry(), controle("FrameArborescence")->geometry());
        }
    }

    void disposition_data()
    {
        // Design places in twips; a caption may grow to the right, never move.
        // The specialty frame and its children keep their design left and
        // width, but their heights follow the title (cadreSpecialite).
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QList<int>>("place");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("gras");
        QTest::addColumn<bool>("hauteurDeDessin");
        // The four numbers of place are left, top, width and height. Size and weight default to 9
        // points, not bold, so only the exceptions are written out.
        auto ligne = [](const char *nom, const char *texte, QList<int> place, double points = 9, bool gras = false) {
            // Matches three rows: the specialty frame, its check box and its button. For them the
            // design height or top is not compared strictly.
            const bool specialite = QByteArray(nom).contains("Specialite");
            QTest::newRow(nom) << QString::fromUtf8(nom) << QString::fromUtf8(texte) << place << points << gras
                               << !specialite;
        };
        ligne("Label4", "Type de recherche", {330, 30, 1935, 255}, 11.25, true);
        ligne("optSearch(0)", "Arborescence", {120, 360, 2850, 375}, 9, true);
        ligne("optSearch(1)", "Lexico", {2970, 360, 2730, 375});
        ligne("optSearch(2)", "Pas à pas", {5700, 360, 2565, 375});
        ligne("optSearch(3)", "Synthèse du code", {8265, 360, 2565, 375});
        ligne("FrameArborescence", "", {45, 645, 10845, 4950});
        ligne("treCCAM", "", {45, 180, 10725, 4680});
        ligne("fraActivite", "", {30, 5550, 10875, 405});
        ligne("fraRestrictionSpecialite", "Spécialité : Chirurgie", {90, 7845, 6495, 570});
        ligne("chkRestrictionSpecialite", "Restriction à la spécialité", {120, 255, 2475, 270});
        ligne("cmdSearchCCAMParSpecialite", "Tous les actes de la spécialité", {3630, 180, 2790, 330});
        ligne("cmdAPropos", "A Propos...", {6780, 7935, 1230, 450});
        ligne("cmdAnnuler(1)", "&Sélectionner", {8175, 7935, 1320, 450}, 9, true);
        ligne("cmdAnnuler(0)", "&Annuler", {9525, 7935, 1320, 450}, 9, true);
        ligne("txtLibelleLong", "", {165, 6330, 10620, 540});
        ligne("txtNote", "", {180, 7140, 10620, 570});
        ligne("cmdZoomLibelleLong", "", {1470, 6030, 300, 285});
        ligne("cmdZoomNote", "", {900, 6855, 300, 285});
    }
    void disposition()
    {
        QFETCH(QString, nom);
        QFETCH(QList<int>, place);
        // The specialty frame is shown only for type 1, and its row expects the title built from
        // this label.
        ModuleCCAM::gTypeSpecialite = 1;
        ModuleCCAM::gLibelleSpecialite = "Chirurgie";
        frmSelectCCAM &dialogue = ouvrir();
        QCOMPARE(dialogue.windowTitle(), QStringLiteral(" Sélection Code CCAM"));
        QCOMPARE(dialogue.size(), QSize(Twips::px(10995), Twips::px(8475)));

        QWidget *w = controle(nom);
        QString texte;
        // The caption comes from text() or title() depending on the widget; radio buttons and
        // check boxes go through QAbstractButton. Other widgets, such as the tree or the text
        // boxes, leave it empty, as their rows expect.
        if (auto *l = qobject_cast<QLabel *>(w))
            texte = l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            texte = b->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            texte = g->title();
        QTEST(texte, "texte");
        QCOMPARE(w->x(), Twips::px(place[0]));
        // A width may exceed the design by at most 8 pixels, which leaves room for a wider caption
        // without letting a control spread over its neighbour.
        QVERIFY(w->width() >= Twips::px(place[2]));
        QVERIFY(w->width() <= Twips::px(place[2]) + 8);
        QFETCH(bool, hauteurDeDessin);
        // Only the specialty frame may be taller than designed. Its check box and button keep
        // their exact height, 270 and 330 twips.
        if (hauteurDeDessin || !qobject_cast<QGroupBox *>(w))
            QCOMPARE(w->height(), Twips::px(place[3]));
        else
            QVERIFY(w->height() >= Twips::px(place[3]));
        // The tops of the specialty frame and its two children are not compared here, since they
        // shift with the title; cadreSpecialite() checks their placing instead.
        if (hauteurDeDessin)
            QCOMPARE(w->y(), Twips::px(place[1]));
        QCOMPARE(w->font().family(), QStringLiteral("Arial"));
        QTEST(w->font().pointSizeF(), "points");
        QTEST(w->font().bold(), "gras");
    }

    void cadreSpecialite_data()
    {
        QTest::addColumn<QString>("libelle");
        QTest::newRow("libellé long") << "ANESTHESIOLOGIE - REANIMATION CHIRURGICALE";
        // An empty label gives the short title made from the number, so the layout is tried with
        // both a long and a short title.
        QTest::newRow("numéro seul") << "";
    }
    void cadreSpecialite()
    {
        // Qt draws the title above the border: every child must lie in the
        // contents rectangle, below the title and off the border, at its full
        // size, and the frame in the window beside the panel and the buttons.
        QFETCH(QString, libelle);
        ModuleCCAM::gTypeSpecialite = 1;
        ModuleCCAM::gSpecialite = 2;
        ModuleCCAM::gLibelleSpecialite = libelle;
        frmSelectCCAM &dialogue = ouvrir();
        auto *cadre = controle<QGroupBox>("fraRestrictionSpecialite");
        QVERIFY(cadre->isVisible());
        const QRect contenu = cadre->contentsRect();
        QVERIFY(!contenu.isEmpty());
        // The usable area must begin below the title; with a top near 0, children could pass the
        // next check and still be drawn over the title.
        QVERIFY(contenu.top() > QFontMetrics(cadre->font()).height() / 2);
        for (const char *nom : {"chkRestrictionSpecialite", "cmdSearchCCAMParSpecialite"}) {
            QWidget *w = controle(nom);
            // geometry() is relative to the parent and contentsRect() to the frame itself, so the
            // two share the same coordinates and can be compared directly.
            QVERIFY2(contenu.contains(w->geometry()),
                     qPrintable(QStringLiteral("%1 %2,%3 %4x%5 hors de %6,%7 %8x%9")
                                    .arg(nom).arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                                    .arg(contenu.x()).arg(contenu.y()).arg(contenu.width()).arg(contenu.height())));
            // Whole: its design height, its caption's width and height.
            QVERIFY2(w->height() >= QFontMetrics(w->font()).height() && w->width() >= w->sizeHint().width(),
                     qPrintable(QStringLiteral("%1 %2x%3 < %4x%5").arg(nom).arg(w->width()).arg(w->height())
                                    .arg(w->sizeHint().width()).arg(w->sizeHint().height())));
        }
        QVERIFY(!controle("chkRestrictionSpecialite")->geometry().intersects(
            controle("cmdSearchCCAMParSpecialite")->geometry()));
        QWidget *client = cadre->parentWidget();
        QVERIFY(client->rect().contains(cadre->geometry()));
        // The frame's parent covers the whole dialog, so lying inside the parent means lying
        // inside the window.
        QCOMPARE(client->geometry(), QRect(QPoint(0, 0), dialogue.size()));
        // Geometries are compared without mapping, which holds only as long as these controls have
        // the same parent as the frame.
        for (const char *voisin : {"txtNote", "cmdAPropos"})
            QVERIFY(!cadre->geometry().intersects(controle(voisin)->geometry()));
        // A second showing places them the same way.
        const QRect avant = cadre->geometry();
        // An offset for the title that was added to the current positions instead of the design
        // ones would build up here and move the frame or its children.
        ouvrir();
        QCOMPARE(cadre->geometry(), avant);
        QVERIFY(contenu.contains(controle("chkRestrictionSpecialite")->geometry()));
    }

    void textesEntiers()
    {
        // No caption is cut by its box, whatever the font's metrics: the
        // bold heading, the options, the filters, the buttons, the panel.
        ModuleCCAM::gTypeSpecialite = 1;
        ModuleCCAM::gLibelleSpecialite = "Chirurgie";
        frmSelectCCAM &dialogue = ouvrir();
        QStringList coupes;
        // The search is recursive and includes hidden frames, so captions of search modes not on
        // display are checked too. Group box titles are not.
        for (QWidget *w : dialogue.findChildren<QWidget *>()) {
            QString texte;
            if (auto *l = qobject_cast<QLabel *>(w))
                texte = l->text();
            else if (auto *b = qobject_cast<QAbstractButton *>(w))
                texte = b->text();
            if (texte.isEmpty())
                continue;
            const QSize voulu = w->sizeHint();
            // Width is held against the size hint, but height only against one line of the font:
            // the hint of a button also counts its margins.
            if (voulu.width() > w->width() || QFontMetrics(w->font()).height() > w->height())
                coupes << QStringLiteral("%1 %2x%3 < %4x%5")
                              .arg(w->objectName())
                              .arg(w->width())
                              .arg(w->height())
                              .arg(voulu.width())
                              .arg(QFontMetrics(w->font()).height());
        }
        // Each entry names a widget with its actual size and the size it needs, so the list tells
        // what to enlarge.
        QCOMPARE(coupes, QStringList());
        auto *titre = controle<QLabel>("Label4");
        QVERIFY(titre->font().bold());
        // The heading may have been widened to fit its bold text, but its left edge must stay at
        // the design position.
        QCOMPARE(titre->x(), Twips::px(330));
    }

    void echecDeLArbre()
    {
        // A failure for one top-level chapter leaves it empty; the others load.
        ScriptedEngine::setAnswer("ArbreNoeudCode_CCAM_K4", reponse(-4), "10");
        ScriptedEngine::setLastError("Base indisponible");
        ouvrir();
        // The top level comes from another call, so all three chapters are present although the
        // call for 10 fails.
        QCOMPARE(arbre()->topLevelItemCount(), 3);
        QCOMPARE(noeud("A10")->childCount(), 0);
        QCOMPARE(cles(noeud("A20")), QStringList({"A21"}));
        // One failure gives one message, and its title names the engine function without the _K4
        // ending.
        QCOMPARE(titres(), QStringList{"Anomalie (ArbreNoeudCode_CCAM)"});
    }

    void positionInitiale_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("resultat");
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QString>("acte");
        QTest::addColumn<QStringList>("ouverts");
        QTest::addColumn<QString>("erreur");
        const QStringList versA12{"A10", "A12"};
        // The path runs from the act's own chapter up to the top: "12|10" means A12 inside A10.
        // The nodes must be opened the other way round, since A12's acts are loaded when A10
        // opens.
        QTest::newRow("dernier acte du chapitre") << "AAAA002" << 1 << "12|10" << "AAAA002" << versA12 << "";
        QTest::newRow("premier acte du chapitre") << "AAAA001" << 1 << "12|10" << "AAAA001" << versA12 << "";
        // Three levels: opening A10 brings A111 under A11, and opening A11 brings the acts of
        // A111, which include BBBB001.
        QTest::newRow("trois niveaux") << "BBBB001" << 1 << "111|11|10" << "BBBB001"
                                       << QStringList{"A10", "A11", "A111"} << "";
        // The unknown 99 stands in the middle; A12 and A10 are still found and the act is selected
        // as if it were not there.
        QTest::newRow("élément inconnu sauté") << "AAAA002" << 1 << "12|99|10" << "AAAA002" << versA12 << "";
        // Here the unknown element is the first, the act's own chapter. Nothing is opened, not
        // even A10, which does exist.
        QTest::newRow("chapitre de l'acte inconnu") << "AAAA002" << 1 << "99|10" << "" << QStringList{} << "";
        // A10 is opened, which loads the acts of 12. AAAA009 is not among them, so A12 stays
        // closed and nothing is selected.
        QTest::newRow("acte absent du chapitre") << "AAAA009" << 1 << "12|10" << "" << QStringList{"A10"} << "";
        QTest::newRow("code inconnu") << "ZZZZ999" << 0 << "" << "" << QStringList{} << "";
        QTest::newRow("pas de code") << "" << 0 << "" << "" << QStringList{} << "";
        // A negative result is reported in a message; the result 0 of the two rows above is an
        // ordinary "not found" and stays silent.
        QTest::newRow("échec du moteur") << "AAAA002" << -7 << "" << "" << QStringList{}
                                         << "Anomalie (ArborescenceCode_CCAM)";
    }
    void positionInitiale()
    {
        QFETCH(QString, code);
        QFETCH(QString, acte);
        QFETCH(QString, erreur);
        QFETCH(int, resultat);
        QFETCH(QString, chemin);
        module(0, code13(code));
        // No argument is given to restrict this answer, so it applies whatever code the dialog
        // sends.
        ScriptedEngine::setAnswer("ArborescenceCode_CCAM_K4", reponse(resultat, {chemin}));
        frmSelectCCAM &dialogue = ouvrir();

        QCOMPARE(dialogue.CodeCCAMSelected(), acte.isEmpty() ? QString() : code13(acte));
        QTEST(ouverts(), "ouverts");
        // The caller's code is used up by the loading in every case, including failure, so a later
        // opening cannot start on a stale act.
        QCOMPARE(ModuleCCAM::gCodeActe, QString());
        QCOMPARE(titres(), erreur.isEmpty() ? QStringList() : QStringList{erreur});
        if (!acte.isEmpty()) {
            // Selected and handed to the node click: the panel shows the act.
            QCOMPARE(arbre()->currentItem(), noeud("B" + code13(acte)));
            QVERIFY(controle("txtLibelleLong")->isVisible());
            QVERIFY(calls().contains("LibelleLong_CCAM_K4(" + code13(acte) + ")"));
        } else {
            // With no act found, the detail panel must not ask for a long label.
            QVERIFY(appelsDe("LibelleLong_CCAM_K4").isEmpty());
        }
    }

    void reglagesDuChargementSansEffet()
    {
        // A first showing leaves act leaves in the tree; the next load then
        // sets every filter from code (SRT mode, a specialty) while those
        // leaves are still there: a filter handler that ran would recolour
        // them before the tree is rebuilt. Each act leaf must be coloured
        // once, when added, and nothing else runs. Once loaded, the same
        // settings recolour the tree, from the answers the loading got.
        ScriptedEngine::setAnswer("ArborescenceCode_CCAM_K4", reponse(1, {"12|10"}));
        module(0, code13("AAAA002"));
        // Hiding does not empty the tree; the act leaf checked on the next line is what a filter
        // handler could recolour during the second load.
        ouvrir().hide();
        QVERIFY(noeud("B" + code13("AAAA002")));

        // The reset drops the scripted answers along with the log, so the classification and the
        // path have to be given again.
        ScriptedEngine::reset();
        classification();
        module(1, code13("AAAA001"));
        ModuleCCAM::gTypeSpecialite = 1;
        ModuleCCAM::gSpecialite = 7;
        ScriptedEngine::setAnswer("ArborescenceCode_CCAM_K4", reponse(1, {"12|10"}));
        // Only AAAA002 is declared outside specialty 7; AAAA001 keeps the default answer.
        ScriptedEngine::setAnswer("TestCodeSpecialite_CCAM_K4", reponse(0), code13("AAAA002"));
        ouvrir();
        // The first five calls are those of any opening. The next three come from opening A10 on
        // the way to A12, and opening A12 itself adds none.
        QStringList attendus{"ArbreNoeudCode_CCAM_K4(1)", "ArbreNoeudCode_CCAM_K4(10)", "ArbreNoeudCode_CCAM_K4(20)",
                             "ArbreNoeudCode_CCAM_K4(30)", "ArborescenceCode_CCAM_K4(" + code13("AAAA001") + ")",
                             "ArbreNoeudCode_CCAM_K4(11)", "ArbreNoeudCode_CCAM_K4(12)", "NoeudCode_CCAM_K4(12)"};
        // With SRT mode and a specialty both active, each leaf needs four answers, always in this
        // order. A second colouring would repeat the group and break the comparison.
        for (const QString &acte : {code13("AAAA001"), code13("AAAA002")})
            attendus << "IsSRT_CCAM_K4(" + acte + ")" << "Activite_CCAM_K4(" + acte + ")"
                     << "Phase_CCAM_K4(" + acte + ")" << "TestCodeSpecialite_CCAM_K4(" + acte + "|7)";
        const QStringList recus = calls();
        // Only the start of the log is compared, because the calls made for the detail panel
        // follow it.
        QCOMPARE(recus.mid(0, attendus.size()), attendus);
        // What follows is the detail panel of the initial act, no recolouring.
        QVERIFY(!recus.mid(attendus.size()).join(' ').contains("IsSRT"));
        QVERIFY(services->boites.empty());

        QTreeWidgetItem *horsSpecialite = noeud("B" + code13("AAAA002"));
        // Black marks an act that the filters exclude; here the specialty alone does so.
        QCOMPARE(horsSpecialite->foreground(0).color(), QColor(Qt::black));
        // With an empty log, any question asked while recolouring would show. The reset also drops
        // the special answer for AAAA002, so the colour has to come from what was kept at loading.
        ScriptedEngine::reset();
        classification();
        controle<QCheckBox>("chkRestrictionSpecialite")->setChecked(false);
        // Lifting the restriction turns the leaf blue again, which shows that the handlers work
        // once loading is over.
        QCOMPARE(horsSpecialite->foreground(0).color(), QColor(0, 0, 255));
        QVERIFY(appelsDe("IsSRT_CCAM_K4").isEmpty());
        QVERIFY(appelsDe("TestCodeSpecialite_CCAM_K4").isEmpty());
    }

    void chaqueAffichageRecharge()
    {
        module(0, code13("AAAA002"));
        ScriptedEngine::setAnswer("ArborescenceCode_CCAM_K4", reponse(1, {"12|10"}));
        frmSelectCCAM &premier = ouvrir();
        QCOMPARE(premier.CodeCCAMSelected(), code13("AAAA002"));
        // A change made by hand, which the next showing must undo.
        controle<QCheckBox>("chkActivite(1)")->setChecked(false);
        premier.hide();
        // Closed: the choice stays readable.
        QCOMPARE(frmSelectCCAM::instance().CodeCCAMSelected(), code13("AAAA002"));

        // This also drops the path answer, but the second opening should not need it.
        ScriptedEngine::reset();
        classification();
        // gCodeActe was emptied by the first load: the second opens on no act.
        QCOMPARE(ModuleCCAM::gCodeActe, QString());
        frmSelectCCAM &second = ouvrir();
        // The same object is shown again, so a clean start depends on the loading resetting the
        // state, not on a new dialog.
        QCOMPARE(&second, &premier);
        QCOMPARE(second.CodeCCAMSelected(), QString());
        // One call for the top level and one for each of its three chapters: the tree is rebuilt,
        // not reused.
        QCOMPARE(appelsDe("ArbreNoeudCode_CCAM_K4").size(), 4);
        // The first showing had opened A10 to reach AAAA002; the rebuilt node starts closed.
        QVERIFY(!noeud("A10")->isExpanded());
        QVERIFY(controle<QCheckBox>("chkActivite(1)")->isChecked()); // design state again
        // The panel was visible for AAAA002 and must disappear when the dialog opens on no act.
        QVERIFY(!controle("txtLibelleLong")->isVisible());
    }
};

QTEST_MAIN(TestChargement)
#include "tst_chargement.moc"

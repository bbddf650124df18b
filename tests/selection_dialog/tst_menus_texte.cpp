// The right-click menu of the text boxes the user meets in the dialogs is in
// French, though the application installs no translation: Qt's own texts when
// its French file is there, ours otherwise.

#include "MenuTexteFrancais.h"
#include "frmSelectAction.h"
#include "frmSelectCCAM.h"
#include "frmZoom.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QContextMenuEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

class TestMenusTexte : public QObject {
    Q_OBJECT

private slots:
    void menuEnFrancais_data()
    {
        // Both columns are object names: the dialog's picks the instance, the box's is looked up
        // among its children.
        QTest::addColumn<QString>("dialogue");
        QTest::addColumn<QString>("boite");
        QTest::newRow("Pas à pas") << "frmSelectCCAM" << "Deb";
        QTest::newRow("terme du Lexico") << "frmSelectCCAM" << "DebLexico1";
        QTest::newRow("lettres de la synthèse") << "frmSelectCCAM" << "txtCodeRechercheSaisi";
        QTest::newRow("libellé long") << "frmSelectCCAM" << "txtLibelleLong";
        QTest::newRow("commentaire d'une action") << "frmSelectAction" << "txtCommentaire";
        QTest::newRow("zoom") << "frmZoom" << "txtZoom";
    }
    void menuEnFrancais()
    {
        QFETCH(QString, dialogue);
        QFETCH(QString, boite);
        // The three instances have different types, so each branch is cast to QWidget to give the
        // conditional one type. Whatever is not one of the first two names falls to frmZoom.
        QWidget *fenetre = dialogue == QLatin1String("frmSelectCCAM")     ? static_cast<QWidget *>(&frmSelectCCAM::instance())
                           : dialogue == QLatin1String("frmSelectAction") ? static_cast<QWidget *>(&frmSelectAction::instance())
                                                                          : static_cast<QWidget *>(&frmZoom::instance());
        QWidget *w = fenetre->findChild<QWidget *>(boite);
        QVERIFY(w);
        // The event must go to the widget that really receives it: the line edit inside an
        // editable combo box, or the viewport of a plain text box. Sent to the outer widget, it
        // would not follow the path of a real right click.
        if (auto *combo = qobject_cast<QComboBox *>(w))
            w = combo->lineEdit();
        if (auto *texte = qobject_cast<QPlainTextEdit *>(w))
            w = texte->viewport();

        // The menu is read and closed as soon as it shows, modal or not.
        QStringList entrees;
        QTimer sonde;
        // The probe runs before the event is sent because a menu opened with exec() would hold
        // sendEvent() until it closes. Closing the menu from the timer lets the test go on in both
        // cases.
        connect(&sonde, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Qt puts the shortcut after a tab in the action's text. Section 0 keeps what comes
            // before it: "Cop&ier\tCtrl+C" is recorded as "Cop&ier".
            for (const QAction *a : menu->actions())
                if (!a->isSeparator())
                    entrees << a->text().section(QLatin1Char('\t'), 0, 0);
            menu->close();
        });
        sonde.start(5);
        QContextMenuEvent demande(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &demande);
        // A menu shown without blocking lets sendEvent() return at once, so the event loop has to
        // turn until the probe has read the entries.
        QTRY_VERIFY(!entrees.isEmpty());
        sonde.stop();

        // Qt's file gives "Cop&ier", our table "&Copier": exactly one set.
        const QString qt = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fr.qm");
        // The expected texts depend on the machine: the same file test decides which of the two
        // sets the menu should carry.
        const bool traductionQt = QFile::exists(qt);
        const QString copier = traductionQt ? QStringLiteral("Cop&ier") : QStringLiteral("&Copier");
        const QString tout = traductionQt ? QStringLiteral("Tout sélectionner") : QStringLiteral("Tout &sélectionner");
        QVERIFY2(entrees.contains(copier), qPrintable(entrees.join(", ")));
        QVERIFY2(entrees.contains(tout), qPrintable(entrees.join(", ")));
        for (const char *anglais : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"})
            QVERIFY2(!entrees.contains(QLatin1String(anglais)), anglais);
        // The translator is ours alone: the application's own texts stay English.
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Copy"));
    }

    // With Qt's French file installed, its texts are the menu's.
    void traductionDeQt()
    {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fr.qm")))
            QSKIP("qtbase_fr.qm absent (qt6-translations-l10n) : le menu garde nos textes");
        // This menu is built by hand and handed straight to traduire(), with no dialog involved.
        // "&Copy" alone has a shortcut, to show that the part after the tab survives the
        // translation.
        QMenu menu;
        for (const char *anglais : {"&Undo", "&Copy", "Select All", "Copy &Link Location"})
            menu.addAction(QString::fromLatin1(anglais) + (QLatin1String(anglais) == "&Copy" ? "\tCtrl+C" : ""));
        MenuTexteFrancais::traduire(&menu, "QWidgetTextControl");
        QStringList textes;
        for (const QAction *a : menu.actions())
            textes << a->text();
        // The whole list is compared, so the order of the actions and the place of each mnemonic
        // count as well.
        QCOMPARE(textes, (QStringList{"&Annuler", "Cop&ier\tCtrl+C", "Tout sélectionner", "Copier l'adresse du &lien"}));
    }
};

QTEST_MAIN(TestMenusTexte)
#include "tst_menus_texte.moc"

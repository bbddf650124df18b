// The Qt implementations of the platform services, with real widgets.

#include "ServiceMessagesQt.h"
#include "ServicePointeurQt.h"
#include "Services.h"

#include <QApplication>
#include <QDate>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Exercises the Qt message box, pointer and date services with real Qt objects. A box blocks its
// caller until it is answered, so a timer fires inside the box's own event loop, copies what it
// shows into a BoiteVue and presses its button. The pointer and date tests change state shared by
// the process, the override cursor and the service registry, and put it back before they end.
struct BoiteVue {
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QString titre, texte;
    QStringList boutons;
    bool vue = false;
};

// Shows a box through the service and answers it from a polling timer; the
// box is closed even when a check fails, so the test cannot hang.
BoiteVue afficheEtReponds(ServiceMessages::Icone icone, const QString &titre, const QString &texte)
{
    BoiteVue vue;
    QTimer sonde;
    sonde.setInterval(10);
    QObject::connect(&sonde, &QTimer::timeout, [&] {
        auto *boite = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The timer may fire before the box is up; it then tries again 10 ms later.
        if (boite == nullptr)
            return;
        vue.vue = true;
        vue.icone = boite->icon();
        vue.titre = boite->windowTitle();
        vue.texte = boite->text();
        for (QAbstractButton *b : boite->buttons())
            vue.boutons << b->text();
        // Without an OK button the box is rejected, so afficher still returns.
        boite->button(QMessageBox::Ok) != nullptr ? boite->button(QMessageBox::Ok)->click() : boite->reject();
    });
    sonde.start();
    // Blocks until the timer has answered, so vue is filled when it returns.
    ServiceMessagesQt().afficher(icone, titre, texte);
    return vue;
}

} // namespace

TEST(ServicesQt, BoitesModalesAvecIconeTitreEtOK)
{
    struct Cas {
        ServiceMessages::Icone icone;
        QMessageBox::Icon attendue;
    };
    for (const Cas &c : {Cas{ServiceMessages::Icone::Critique, QMessageBox::Critical},
                         Cas{ServiceMessages::Icone::Exclamation, QMessageBox::Warning},
                         Cas{ServiceMessages::Icone::Information, QMessageBox::Information}}) {
        const BoiteVue v = afficheEtReponds(c.icone, "Anomalie (Source)", "Anomalie n°-1\r\nTexte");
        // Stops here if no box was seen, as the other fields would hold their defaults.
        ASSERT_TRUE(v.vue);
        EXPECT_EQ(v.icone, c.attendue);
        EXPECT_EQ(v.titre, "Anomalie (Source)");
        EXPECT_EQ(v.texte, "Anomalie n°-1\r\nTexte");
        EXPECT_EQ(v.boutons.size(), 1);
    }
}

TEST(ServicesQt, PointeurOccupeUneSeuleFois)
{
    ServicePointeurQt pointeur;
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    pointeur.occupe();
    pointeur.occupe(); // a state, not a stack
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    pointeur.normal();
    // One normal() undoes two occupe() calls, which a stack of cursors would not allow.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    pointeur.normal(); // never pops a cursor it did not set
    // A cursor set by other code must survive normal(), since Qt's override stack is shared by the
    // whole application.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    pointeur.normal();
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    QApplication::restoreOverrideCursor();
}

TEST(ServicesQt, RegistreRemetLImplementationQt)
{
    class Fixe : public ServiceDate {
    public:
        QDate aujourdhui() const override { return QDate(2001, 2, 3); }
    };
    Services::installer(std::make_unique<Fixe>());
    EXPECT_EQ(Services::date().aujourdhui(), QDate(2001, 2, 3));
    // A null pointer puts the Qt service back; its type says which service is meant.
    Services::installer(std::unique_ptr<ServiceDate>());
    EXPECT_EQ(Services::date().aujourdhui(), QDate::currentDate());
}

// The store the component uses by default, as CCAM_ACTES_FREQUENTS chooses it,
// and the ones a host installs.

#include "Services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Every recording below uses this one date, so a count of 2 comes from two calls, not from two
// days.
const QDate Jour(2025, 1, 2);

// A fresh default store for each case, in a data folder of its own.
class ServiceActes : public ::testing::Test {
protected:
    QTemporaryDir donnees, courant;
    // Read when the fixture is built, before SetUp changes the current folder, so TearDown can go
    // back to it.
    QString ancienDossier = QDir::currentPath();
    void SetUp() override
    {
        // Both places a default store can write to are redirected before the installed store is
        // reset, so a store chosen afterwards cannot land in the user's own folders.
        setenv("XDG_DATA_HOME", QFile::encodeName(donnees.path()).constData(), 1);
        QDir::setCurrent(courant.path());
        Services::installer(std::unique_ptr<ServiceActesFrequents>());
    }
    void TearDown() override
    {
        Services::installer(std::unique_ptr<ServiceActesFrequents>());
        QDir::setCurrent(ancienDossier);
        // "0" selects the store that keeps nothing, so code running after this case writes no file
        // by default.
        setenv("CCAM_ACTES_FREQUENTS", "0", 1);
    }
    QString placeParDefaut() const
    {
        return donnees.filePath(QStringLiteral("ccam-selector/actes-frequents.sqlite"));
    }
};

} // namespace

TEST_F(ServiceActes, LaVariableChoisitLeFichier)
{
    const struct {
        std::optional<const char *> valeur; // nullopt: unset
        const char *fichierAttendu;         // relative to the data folder (d:) or the current one (c:); "" none
    } cas[] = {
        {std::nullopt, "d:ccam-selector/actes-frequents.sqlite"},
        {"", "d:ccam-selector/actes-frequents.sqlite"},
        {"0", ""},
        {"mes-actes.sqlite", "c:mes-actes.sqlite"},
    };
    // Each case gets two new folders, so counting the entries in both shows where the store wrote,
    // and that it wrote nowhere else.
    for (const auto &c : cas) {
        SCOPED_TRACE(c.valeur.value_or("(unset)"));
        QTemporaryDir d, cwd;
        setenv("XDG_DATA_HOME", QFile::encodeName(d.path()).constData(), 1);
        QDir::setCurrent(cwd.path());
        if (c.valeur)
            setenv("CCAM_ACTES_FREQUENTS", *c.valeur, 1);
        else
            unsetenv("CCAM_ACTES_FREQUENTS");
        Services::installer(std::unique_ptr<ServiceActesFrequents>());
        // Recording an act gives the store a reason to write; the checks on the files come after
        // it.
        Services::actesFrequents().enregistrer(QStringLiteral("AAAA001"), Jour);
        const QString attendu = QString::fromLatin1(c.fichierAttendu);
        const int entreesD = int(QDir(d.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
        const int entreesC = int(QDir(cwd.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
        if (attendu.isEmpty()) {
            EXPECT_NE(dynamic_cast<ActesFrequentsAucun *>(&Services::actesFrequents()), nullptr);
            EXPECT_EQ(entreesD + entreesC, 0);
            EXPECT_TRUE(Services::actesFrequents().actes().empty());
            continue;
        }
        const bool dansDonnees = attendu.startsWith(QLatin1Char('d'));
        // mid(2) drops the "d:" or "c:" mark and leaves the relative path.
        const QString fichier = (dansDonnees ? d : cwd).filePath(attendu.mid(2));
        EXPECT_TRUE(QFile::exists(fichier)) << fichier.toStdString();
        EXPECT_EQ(dansDonnees ? entreesC : entreesD, 0);
        // The current folder counts when the store is made, not later.
        QDir::setCurrent(courant.path());
        Services::actesFrequents().enregistrer(QStringLiteral("AAAA001"), Jour);
        const auto actes = Services::actesFrequents().actes();
        ASSERT_EQ(actes.size(), 1u);
        // One recording was made before the change of folder and one after. A relative path
        // resolved again in the new folder would miss the first and give 1.
        EXPECT_EQ(actes[0].nombre, 2);
        // Lets go of the store before d and cwd are deleted at the end of this turn.
        Services::installer(std::unique_ptr<ServiceActesFrequents>());
    }
}

TEST_F(ServiceActes, UnHoteInstalleSonMagasinOuAucun)
{
    setenv("CCAM_ACTES_FREQUENTS", "0", 1);
    // "" is the default place whatever the variable says.
    Services::installer(Services::actesFrequentsSQLite(QString()));
    // Marking a favourite is enough to create the file and list the act, with a count still at 0
    // since nothing was recorded.
    Services::actesFrequents().marquerFavori(QStringLiteral("ZBQK002"), true);
    EXPECT_TRUE(QFile::exists(placeParDefaut()));
    const auto actes = Services::actesFrequents().actes();
    ASSERT_EQ(actes.size(), 1u);
    EXPECT_TRUE(actes[0].favori);
    EXPECT_EQ(actes[0].nombre, 0);

    Services::installer(std::make_unique<ActesFrequentsAucun>());
    Services::actesFrequents().enregistrer(QStringLiteral("ZBQK002"), Jour);
    // The favourite is still in the SQLite file, so an empty list shows that calls now reach the
    // installed store alone.
    EXPECT_TRUE(Services::actesFrequents().actes().empty());

    // nullptr: the variable's choice again.
    Services::installer(std::unique_ptr<ServiceActesFrequents>());
    // The variable is still "0" from the start of the test, hence the store without a file.
    EXPECT_NE(dynamic_cast<ActesFrequentsAucun *>(&Services::actesFrequents()), nullptr);
}

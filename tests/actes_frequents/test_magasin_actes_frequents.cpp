// The store of the practitioner's acts on real SQLite files.

#include "MagasinActesFrequents.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QScopeGuard>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace {

const QDate Jour(2025, 1, 2);

MagasinActesFrequents magasin(const QString &chemin)
{
    return MagasinActesFrequents(chemin, [] { return Jour; });
}

std::vector<std::string> codes(const std::vector<LigneActeFrequent> &lignes)
{
    std::vector<std::string> c;
    for (const auto &l : lignes)
        c.push_back(l.code.toStdString());
    return c;
}

int lignesDe(const std::string &texte)
{
    return int(std::count(texte.begin(), texte.end(), '\n'));
}

class Magasin : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    QString chemin() const { return dossier.filePath(QStringLiteral("actes.sqlite")); }
};

} // namespace

TEST_F(Magasin, OrdreFavorisPuisNombrePuisDatePuisCode)
{
    struct Choix {
        const char *code;
        QDate date;
    };
    // Counts: B 3, C 3 (C later), D 1, E 1 (same day as D), F a favourite never chosen, A a favourite chosen once.
    const Choix choix[] = {
        {"BBBB001", QDate(2025, 1, 1)}, {"BBBB001", QDate(2025, 1, 1)}, {"BBBB001", QDate(2025, 1, 1)},
        {"CCCC001", QDate(2025, 1, 1)}, {"CCCC001", QDate(2025, 1, 1)}, {"CCCC001", QDate(2025, 1, 5)},
        {"EEEE001", QDate(2025, 1, 3)}, {"DDDD001", QDate(2025, 1, 3)}, {"AAAA001", QDate(2024, 6, 1)},
    };
    {
        auto m = magasin(chemin());
        for (const auto &c : choix)
            m.enregistrer(QString::fromLatin1(c.code), c.date);
        m.marquerFavori(QStringLiteral("FFFF001"), true);
        m.marquerFavori(QStringLiteral("AAAA001"), true);
    }
    auto m = magasin(chemin()); // read back by a new connection
    const auto lignes = m.actes();
    EXPECT_EQ(codes(lignes), (std::vector<std::string>{"AAAA001", "FFFF001", "CCCC001", "BBBB001", "DDDD001",
                                                        "EEEE001"}));
    ASSERT_EQ(lignes.size(), 6u);
    EXPECT_EQ(lignes[0].nombre, 1);
    EXPECT_EQ(lignes[0].date, QDate(2024, 6, 1));
    EXPECT_EQ(lignes[1].nombre, 0);
    EXPECT_FALSE(lignes[1].date.isValid());
    EXPECT_EQ(lignes[2].nombre, 3);
    EXPECT_EQ(lignes[2].date, QDate(2025, 1, 5));
    EXPECT_TRUE(lignes[0].favori && lignes[1].favori && !lignes[2].favori);

    // Unmarked: a chosen act stays with its count, one never chosen goes.
    m.marquerFavori(QStringLiteral("AAAA001"), false);
    m.marquerFavori(QStringLiteral("FFFF001"), false);
    EXPECT_EQ(codes(m.actes()), (std::vector<std::string>{"CCCC001", "BBBB001", "DDDD001", "EEEE001", "AAAA001"}));
    EXPECT_TRUE(m.actif());
}

// Two processes record at the same moment, round after round: the parent
// releases both, then waits for both, through pipes.
TEST_F(Magasin, DeuxProcessusEnregistrentSansPerdreUnCompte)
{
    { auto m = magasin(chemin()); m.actes(); } // the file and its WAL mode made before the race
    constexpr int Fois = 100;
    pid_t enfants[2];
    int depart[2][2], fait[2][2];
    for (int e = 0; e < 2; ++e) {
        ASSERT_EQ(pipe(depart[e]), 0);
        ASSERT_EQ(pipe(fait[e]), 0);
        enfants[e] = fork();
        ASSERT_GE(enfants[e], 0);
        if (enfants[e] == 0) {
            bool actif = false;
            {
                auto m = magasin(chemin());
                char c = 0;
                while (read(depart[e][0], &c, 1) == 1 && c == 'g') {
                    // As Start does: the list read at the opening, then the choice.
                    m.actes();
                    m.enregistrer(QStringLiteral("COMM001"), Jour);
                    m.enregistrer(e == 0 ? QStringLiteral("PREM001") : QStringLiteral("SECO001"), Jour);
                    if (write(fait[e][1], "f", 1) != 1)
                        break;
                }
                actif = m.actif();
            } // closed as a process ends: what a lock held back is written now
            _exit(actif ? 0 : 1);
        }
    }
    for (int tour = 0; tour < Fois; ++tour) {
        for (auto &d : depart)
            ASSERT_EQ(write(d[1], "g", 1), 1);
        char c = 0;
        for (auto &f : fait)
            ASSERT_EQ(read(f[0], &c, 1), 1);
    }
    for (auto &d : depart)
        ASSERT_EQ(write(d[1], "q", 1), 1);
    for (pid_t p : enfants) {
        int statut = -1;
        ASSERT_EQ(waitpid(p, &statut, 0), p);
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << "a process switched its store off";
    }
    std::map<std::string, int> nombres;
    auto m = magasin(chemin());
    for (const auto &l : m.actes())
        nombres[l.code.toStdString()] = l.nombre;
    EXPECT_EQ(nombres, (std::map<std::string, int>{{"COMM001", 2 * Fois}, {"PREM001", Fois}, {"SECO001", Fois}}));

    sqlite3 *base = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(chemin()).constData(), &base), SQLITE_OK);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(base, "PRAGMA journal_mode", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)), "wal");
    sqlite3_finalize(s);
    sqlite3_close(base);
}

// Two processes making the same new file at the same moment: the one that
// loses the race to switch it to WAL must still count, round after round.
TEST_F(Magasin, DeuxProcessusCreentLeMemeFichier)
{
    constexpr int Fois = 60;
    for (int tour = 0; tour < Fois; ++tour) {
        const QString fichier = dossier.filePath(QStringLiteral("neuf-%1.sqlite").arg(tour));
        int depart[2];
        ASSERT_EQ(pipe(depart), 0);
        pid_t enfants[2];
        for (pid_t &e : enfants) {
            e = fork();
            ASSERT_GE(e, 0);
            if (e == 0) {
                char c = 0;
                if (read(depart[0], &c, 1) != 1)
                    _exit(2);
                bool actif = false;
                {
                    auto m = magasin(fichier);
                    m.enregistrer(QStringLiteral("COMM001"), Jour);
                    actif = m.actif();
                }
                _exit(actif ? 0 : 1);
            }
        }
        ASSERT_EQ(write(depart[1], "gg", 2), 2);
        close(depart[0]);
        close(depart[1]);
        for (pid_t p : enfants) {
            int statut = -1;
            ASSERT_EQ(waitpid(p, &statut, 0), p);
            ASSERT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << "tour " << tour << " : magasin éteint";
        }
        auto m = magasin(fichier);
        ASSERT_EQ(m.actes().size(), 1u);
        EXPECT_EQ(m.actes()[0].nombre, 2) << "tour " << tour;
    }
}

TEST_F(Magasin, AuDelaDe500LesMoinsChoisisPartentJamaisLesFavoris)
{
    auto m = magasin(chemin());
    // 510 acts: act i chosen 1 + i % 3 times, on day 1 + i % 20; then 5 favourites
    // never chosen and act 0 (one of the lowest) marked as a favourite.
    std::map<std::string, std::pair<int, int>> attendus; // code -> (count, day)
    for (int i = 0; i < 510; ++i) {
        const QString code = QStringLiteral("ACTE%1").arg(i, 3, 10, QLatin1Char('0'));
        for (int k = 0; k <= i % 3; ++k)
            m.enregistrer(code, QDate(2025, 1, 1 + i % 20));
    }
    for (int f = 0; f < 5; ++f)
        m.marquerFavori(QStringLiteral("FAVO00%1").arg(f), true);
    m.marquerFavori(QStringLiteral("ACTE000"), true);
    const auto lignes = m.actes();
    ASSERT_TRUE(m.actif());
    EXPECT_EQ(lignes.size(), 500u);
    int favoris = 0, parUn = 0;
    for (const auto &l : lignes) {
        favoris += l.favori;
        parUn += !l.favori && l.nombre == 1;
    }
    EXPECT_EQ(favoris, 6);
    // 170 acts chosen once, 169 without ACTE000; 500 - 6 favourites leaves room
    // for all 340 chosen twice or more and 154 of the others, the latest ones.
    EXPECT_EQ(parUn, 154);
    // The act just recorded stays even when it is among the least chosen.
    m.enregistrer(QStringLiteral("NOUV001"), QDate(2024, 1, 1));
    bool present = false;
    for (const auto &l : m.actes())
        present = present || l.code == QLatin1String("NOUV001");
    EXPECT_TRUE(present);
    EXPECT_EQ(m.actes().size(), 500u);
}

// Twice the same day: the second copy takes a number, the first stays as it was.
TEST_F(Magasin, FichierCorrompuMisDeCoteEtRefait)
{
    const QString copies[] = {chemin() + QStringLiteral(".corrompu-20250102"),
                              chemin() + QStringLiteral(".corrompu-20250102-2")};
    for (const QString &copie : copies) {
        {
            auto m = magasin(chemin());
            for (int i = 0; i < 400; ++i)
                m.enregistrer(QStringLiteral("ACTE%1").arg(i, 3, 10, QLatin1Char('0')), Jour);
        }
        // Pages after the first (the schema) overwritten: SQLite reads a damaged tree.
        QFile f(chemin());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 3 * 4096);
        f.seek(4096);
        f.write(QByteArray(int(f.size() - 4096), '\x5a'));
        f.close();
        const qint64 taille = QFileInfo(chemin()).size();

        testing::internal::CaptureStderr();
        auto m = magasin(chemin());
        EXPECT_TRUE(m.actes().empty());
        m.enregistrer(QStringLiteral("NEUF001"), Jour);
        const std::string erreurs = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(m.actif());
        EXPECT_EQ(codes(m.actes()), std::vector<std::string>{"NEUF001"});
        EXPECT_EQ(QFileInfo(copie).size(), taille) << copie.toStdString();
        EXPECT_EQ(lignesDe(erreurs), 1) << erreurs;
    }
}

// Files the store must leave as they are: the feature goes off, with one line.
TEST_F(Magasin, FichiersInutilisablesEteignentSansToucherAuFichier)
{
    const QByteArray texte = QByteArray("Notes personnelles du praticien, pas une base.\n").repeated(200);
    const struct {
        const char *cas;
        std::function<QString(const QTemporaryDir &)> preparer;
        int entreesApres; // in the temporary folder: nothing made beside them
    } cas[] = {
        {"pas une base",
         [&](const QTemporaryDir &d) {
             QFile f(d.filePath(QStringLiteral("notes.sqlite")));
             f.open(QIODevice::WriteOnly);
             f.write(texte);
             return f.fileName();
         },
         1},
        {"un dossier",
         [](const QTemporaryDir &d) {
             QDir(d.path()).mkdir(QStringLiteral("dossier"));
             return d.filePath(QStringLiteral("dossier"));
         },
         1},
        {"dossier absent", [](const QTemporaryDir &d) { return d.filePath(QStringLiteral("absent/actes.sqlite")); },
         0},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        QTemporaryDir d;
        const QString chemin = c.preparer(d);
        testing::internal::CaptureStderr();
        auto m = magasin(chemin);
        m.enregistrer(QStringLiteral("AAAA001"), Jour);
        m.marquerFavori(QStringLiteral("AAAA001"), true);
        EXPECT_TRUE(m.actes().empty());
        const std::string erreurs = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(m.actif());
        EXPECT_EQ(lignesDe(erreurs), 1) << erreurs;
        EXPECT_EQ(QDir(d.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), c.entreesApres);
    }
    QTemporaryDir d;
    QFile f(d.filePath(QStringLiteral("notes.sqlite")));
    f.open(QIODevice::WriteOnly);
    f.write(texte);
    f.close();
    testing::internal::CaptureStderr();
    auto m = magasin(f.fileName());
    m.enregistrer(QStringLiteral("AAAA001"), Jour);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), texte) << "the user's own file was changed";
}

// Another connection holds the write lock. While it does, records and marks
// wait in memory, the list reads what the file holds; released, nothing is
// lost, with or without a later record.
TEST_F(Magasin, VerrouPassagerNePerdRien)
{
    auto m = magasin(chemin());
    m.enregistrer(QStringLiteral("AAAA001"), Jour);
    sqlite3 *autre = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(chemin()).constData(), &autre), SQLITE_OK);
    auto fermerAutre = qScopeGuard([&] { sqlite3_close(autre); });
    testing::internal::CaptureStderr();
    ASSERT_EQ(sqlite3_exec(autre, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    m.enregistrer(QStringLiteral("AAAA001"), Jour);
    m.marquerFavori(QStringLiteral("BBBB001"), true);
    EXPECT_TRUE(m.actif());
    EXPECT_EQ(codes(m.actes()), (std::vector<std::string>{"AAAA001"}));
    ASSERT_EQ(sqlite3_exec(autre, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    m.enregistrer(QStringLiteral("CCCC001"), Jour);

    // Held back at the last record, written when the store closes.
    {
        auto n = magasin(chemin());
        ASSERT_EQ(sqlite3_exec(autre, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        n.enregistrer(QStringLiteral("DDDD001"), Jour);
        ASSERT_EQ(sqlite3_exec(autre, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(m.actif());
    std::map<std::string, std::pair<int, bool>> relu;
    for (const auto &l : magasin(chemin()).actes())
        relu[l.code.toStdString()] = {l.nombre, l.favori};
    EXPECT_EQ(relu, (std::map<std::string, std::pair<int, bool>>{
                        {"AAAA001", {2, false}}, {"BBBB001", {0, true}}, {"CCCC001", {1, false}}, {"DDDD001", {1, false}}}));
}

// A lock that stays: the third operation it keeps out switches the store off,
// with one line; what was held back is dropped, what the file held stays.
TEST_F(Magasin, VerrouTenuAuDelaDuDelaiEteintLeMagasin)
{
    auto m = magasin(chemin());
    m.enregistrer(QStringLiteral("AAAA001"), Jour);
    sqlite3 *autre = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(chemin()).constData(), &autre), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(autre, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    testing::internal::CaptureStderr();
    for (int i = 1; i < MagasinActesFrequents::VerrousAvantExtinction; ++i) {
        m.enregistrer(QStringLiteral("AAAA001"), Jour);
        EXPECT_TRUE(m.actif()) << i;
    }
    m.enregistrer(QStringLiteral("AAAA001"), Jour);
    const std::string erreurs = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(m.actif());
    EXPECT_EQ(lignesDe(erreurs), 1) << erreurs;
    sqlite3_exec(autre, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(autre);
    // Off for the process: nothing more is recorded, what was kept stays.
    m.enregistrer(QStringLiteral("AAAA001"), Jour);
    auto relu = magasin(chemin());
    const auto lignes = relu.actes();
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(lignes[0].nombre, 1);
}

// A full disk, as a file size limit of 64 KB makes it for one process: the
// store goes off, what it held stays readable.
TEST_F(Magasin, DisquePleinEteintLeMagasin)
{
    { auto m = magasin(chemin()); m.enregistrer(QStringLiteral("AAAA001"), Jour); }
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        signal(SIGXFSZ, SIG_IGN); // writes past the limit fail with EFBIG instead
        const rlimit limite{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limite);
        testing::internal::CaptureStderr();
        auto m = magasin(chemin());
        for (int i = 0; i < 2000 && m.actif(); ++i)
            m.enregistrer(QStringLiteral("ACTE%1").arg(i, 4, 10, QLatin1Char('0')), Jour);
        const int lignes = lignesDe(testing::internal::GetCapturedStderr());
        _exit(!m.actif() && lignes == 1 ? 0 : 1);
    }
    int statut = -1;
    ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
    EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << "the store did not go off, once";
    auto m = magasin(chemin());
    const auto lignes = m.actes();
    EXPECT_TRUE(m.actif());
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(lignes.front().code, QStringLiteral("AAAA001")); // first by its code, the counts and days equal
}

// Write-protected: by its permissions, or for root (who writes through them)
// by the file system's immutable flag.
TEST_F(Magasin, FichierEnLectureSeule)
{
    { auto m = magasin(chemin()); m.enregistrer(QStringLiteral("AAAA001"), Jour); }
    ASSERT_TRUE(QFile::setPermissions(chemin(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    int immuable = -1;
    if (geteuid() == 0) {
        immuable = open(QFile::encodeName(chemin()).constData(), O_RDONLY);
        int drapeaux = 0;
        ASSERT_EQ(ioctl(immuable, FS_IOC_GETFLAGS, &drapeaux), 0);
        drapeaux |= FS_IMMUTABLE_FL;
        ASSERT_EQ(ioctl(immuable, FS_IOC_SETFLAGS, &drapeaux), 0) << "the immutable flag could not be set";
    }
    const auto rendre = qScopeGuard([&] {
        if (immuable < 0)
            return;
        int drapeaux = 0;
        ioctl(immuable, FS_IOC_GETFLAGS, &drapeaux);
        drapeaux &= ~FS_IMMUTABLE_FL;
        ioctl(immuable, FS_IOC_SETFLAGS, &drapeaux);
        close(immuable);
    });
    testing::internal::CaptureStderr();
    auto m = magasin(chemin());
    m.enregistrer(QStringLiteral("AAAA001"), Jour);
    EXPECT_TRUE(m.actes().empty());
    const std::string erreurs = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(m.actif());
    EXPECT_EQ(lignesDe(erreurs), 1) << erreurs;
}

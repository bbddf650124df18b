// ccam-import on damaged input and hostile conditions: a tree that does not
// hang from its root, bytes that are not UTF-8, outputs and tables that are
// folders, stale temporary files, a file-size limit.
#include "Ecriture.h"
#include "Fixture.h"
#include "Tsv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

using namespace moteur;
namespace fs = std::filesystem;

namespace {

const std::string kEnteteArbre = "noeud\tparent\tstrate\tniveau\tlibelle\n";
const std::string kRacine = "000001\t000000\t00.00.00.00\t0\tARBORESCENCE CCAM\n";

// A directory iterator gives names in no set order. Sorting them by byte value lets the tests
// compare the result with an exact list.
std::vector<std::string> fichiers(const fs::path &dossier)
{
    std::vector<std::string> noms;
    for (const auto &e : fs::directory_iterator(dossier))
        noms.push_back(e.path().filename().string());
    std::sort(noms.begin(), noms.end());
    return noms;
}

bool contient(const std::string &texte, const std::string &morceau) { return texte.find(morceau) != std::string::npos; }

struct CasArbre {
    const char *nom;
    std::string arborescence; // after the header and the root
    std::string message;
    int rejetees; // with --skip-bad-rows: the faulty nodes, those below them and the acts placed there
};

TEST(ImportRobustesse, ArborescenceQuiNePendPasALaRacineRefusee)
{
    // AAAA001 sits in chapter 2, the one of every case that goes wrong.
    const std::vector<CasArbre> cas = {
        {"deux chapitres parents l'un de l'autre",
         "000002\t000003\t01.00.00.00\t1\tA\n000003\t000002\t02.00.00.00\t1\tB\n",
         "arborescence.tsv:3: boucle dans l'arborescence, chaque nœud parent du suivant : 2 → 3 → 2", 3},
        {"boucle sous un chapitre sain",
         "000004\t000001\t01.00.00.00\t1\tSain\n000002\t000005\t01.01.00.00\t2\tA\n"
         "000005\t000006\t01.02.00.00\t2\tB\n000006\t000002\t01.03.00.00\t2\tC\n000007\t000005\t01.02.01.00\t3\tD\n",
         "arborescence.tsv:4: boucle dans l'arborescence, chaque nœud parent du suivant : 2 → 5 → 6 → 2", 5},
        {"nœud parent de lui-même", "000002\t000002\t01.00.00.00\t1\tA\n",
         "arborescence.tsv:3: boucle dans l'arborescence, chaque nœud parent du suivant : 2 → 2", 2},
        {"parent absent", "000002\t000009\t01.00.00.00\t1\tA\n000008\t000002\t01.01.00.00\t2\tB\n",
         "arborescence.tsv:3: nœud 2 orphelin : son parent 9 est absent de arborescence.tsv", 3},
    };
    // Each case is imported twice from the same tables: first strictly, where the fault must stop
    // the import, then with --skip-bad-rows, where the rest must still give a usable base.
    for (const CasArbre &c : cas) {
        SCOPED_TRACE(c.nom);
        auto tables = fixture::tablesMinimales();
        // The healthy chapter 10 goes last so that the line numbers of the faulty rows do not
        // move. It is also what must survive when those rows are skipped.
        tables["arborescence.tsv"] = kEnteteArbre + kRacine + c.arborescence + "000010\t000001\t09.00.00.00\t1\tAutre\n";
        // The table whose walk up from each act, looking for chapter 10,
        // never ended on a loop.
        tables["specialites.tsv"] = "specialite\tlibelle\n01\tMédecine générale\n";
        tables["specialites_chapitres.tsv"] = "specialite\tnoeud\n01\t000010\n";
        fixture::Dossier d;
        const fixture::Resultat r = fixture::construire(d, tables);
        EXPECT_EQ(r.statut, 1) << r.erreurs;
        EXPECT_TRUE(contient(r.erreurs, c.message)) << r.erreurs;
        // A refused import must not leave a base behind, not even a partial one, under the output
        // name.
        EXPECT_FALSE(fs::exists(d.chemin / "ccam.db"));

        // Skipped: the faulty nodes go with everything below them.
        tables["actes.tsv"] += "AAAA002\tc\tSecond acte\t0\t0\t2005-03-01\t\n";
        // AAAA001 goes with chapter 2, so a second act in chapter 10 is needed to show that sound
        // rows are kept. It must not appear in the count of rejected rows.
        tables["actes_arborescence.tsv"] += "AAAA002\t000010\t0\n";
        // A second folder keeps the two runs apart: the base read below can only come from the
        // skipping import.
        fixture::Dossier d2;
        const fixture::Resultat r2 = fixture::construire(d2, tables, {"--skip-bad-rows"});
        ASSERT_EQ(r2.statut, 0) << r2.erreurs;
        EXPECT_TRUE(contient(r2.erreurs, "ligne ignorée : " + c.message)) << r2.erreurs;
        // The newline closes the number: without it, an expected 3 would also match 30.
        EXPECT_TRUE(contient(r2.sortie, "lignes rejetées : " + std::to_string(c.rejetees) + "\n")) << r2.sortie;
        ASSERT_GT(connecter((d2.chemin / "SESAM.ini").string()), 0) << derniereErreur();
        // Node numbers come back without their leading zeros: 000010 in the table is read as "10",
        // and the root is asked for as "1" below.
        EXPECT_EQ(texteActe(ArborescenceCode_CCAM_K4, "AAAA002"), "10");
        Tampon racine("1");
        Tableau<EnregistrementCCAM3> chapitres;
        const int32_t n = ArbreNoeudCode_CCAM_K4(racine.p(), &chapitres.a);
        std::vector<std::string> nums;
        // The first of the three fields of a row is the node number. Chapter 2 must be gone from
        // the root's children and chapter 10 still there, so both the removal and the survival are
        // checked.
        for (const auto &l : lignes<3>(chapitres.a, n))
            nums.push_back(l[0]);
        EXPECT_EQ(std::find(nums.begin(), nums.end(), "2"), nums.end());
        EXPECT_NE(std::find(nums.begin(), nums.end(), "10"), nums.end());
        DeConnection_CCAM_K4();
    }
}

TEST(ImportRobustesse, ParentDeLaRacineIgnore)
{
    // The root names a chapter as its parent: the walk up from each act stops at the root.
    auto tables = fixture::tablesMinimales();
    // Following the root's parent would give 1 → 2 → 1, a loop like those refused above. The
    // import has to succeed here without --skip-bad-rows, so that parent must be ignored rather
    // than reported.
    tables["arborescence.tsv"] = kEnteteArbre + "000001\t000002\t00.00.00.00\t0\tARBORESCENCE CCAM\n"
                                                "000002\t000001\t01.00.00.00\t1\tA\n"
                                                "000010\t000001\t09.00.00.00\t1\tAutre\n";
    tables["specialites.tsv"] = "specialite\tlibelle\n01\tMédecine générale\n";
    tables["specialites_chapitres.tsv"] = "specialite\tnoeud\n01\t000010\n";
    tables["actes.tsv"] += "AAAA002\tc\tSecond acte\t0\t0\t2005-03-01\t\n";
    tables["actes_arborescence.tsv"] += "AAAA002\t000010\t0\n";
    fixture::Dossier d;
    const fixture::Resultat r = fixture::construire(d, tables);
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    ASSERT_GT(connecter((d.chemin / "SESAM.ini").string()), 0) << derniereErreur();
    EXPECT_EQ(texteActe(ArborescenceCode_CCAM_K4, "AAAA001"), "2");
    Tampon code("AAAA001");
    // AAAA001 is in chapter 2, while specialty 1 is tied to chapter 10 alone. The walk 2 → 1 ends
    // without meeting 10, hence the expected 0.
    EXPECT_EQ(TestCodeSpecialite_CCAM_K4(code.p(), 1), 0);
    // Nor is the root a sub-chapter of its parent: the tree handed out has no way back up.
    Tampon chapitre("2");
    Tableau<EnregistrementCCAM3> enfants;
    EXPECT_EQ(ArbreNoeudCode_CCAM_K4(chapitre.p(), &enfants.a), 0);
    DeConnection_CCAM_K4();
}

TEST(ImportRobustesse, TexteQuiNestPasDeLUtf8RefuseOuRemplace)
{
    const std::string entete = "code\tlibelle_court\tlibelle_long\ttype_acte\tcompatibilite_sexe\tdate_debut\tdate_fin\n";
    // premier is the first bad byte, in hexadecimal as the message spells it. remplace holds one
    // U+FFFD (EF BF BD) for each bad byte, not one for each sequence: ED A0 80 becomes three of
    // them.
    struct Cas {
        const char *nom, *octets, *premier, *remplace;
    };
    const std::vector<Cas> cas = {
        {"octets FF FE", "\xFF\xFE", "FF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"suite sans tête", "\x80", "80", "\xEF\xBF\xBD"},
        {"séquence coupée par la fin du champ", "\xC3", "C3", "\xEF\xBF\xBD"},
        {"forme trop longue d'un /", "\xC0\xAF", "C0", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"demi-paire UTF-16", "\xED\xA0\x80", "ED", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        auto tables = fixture::tablesMinimales();
        tables["actes.tsv"] = entete + "AAAA001\tcourt\tActe " + c.octets + "\t0\t0\t2005-03-01\t\n";
        fixture::Dossier d;
        const fixture::Resultat r = fixture::construire(d, tables);
        EXPECT_EQ(r.statut, 1);
        EXPECT_TRUE(contient(r.erreurs, std::string("actes.tsv:2: octet ") + c.premier +
                                            " qui n'est pas du texte UTF-8 dans « libelle_long »"))
            << r.erreurs;

        fixture::Dossier d2;
        const fixture::Resultat r2 = fixture::construire(d2, tables, {"--skip-bad-rows"});
        ASSERT_EQ(r2.statut, 0) << r2.erreurs;
        EXPECT_TRUE(contient(r2.erreurs, "texte réparé : actes.tsv:2:")) << r2.erreurs;
        // Repairing is not rejecting: the row stays in the base and counts only as repaired. The
        // count is of lines, so the two bad bytes of FF FE still give 1.
        EXPECT_TRUE(contient(r2.sortie, "lignes rejetées : 0\n  lignes au texte UTF-8 réparé : 1\n")) << r2.sortie;
        ASSERT_GT(connecter((d2.chemin / "SESAM.ini").string()), 0) << derniereErreur();
        EXPECT_EQ(texteActe(LibelleLong_CCAM_K4, "AAAA001"), std::string("Acte ") + c.remplace);
        DeConnection_CCAM_K4();
    }

    // Sound text of every length, U+FFFD itself included, goes in as it is.
    auto tables = fixture::tablesMinimales();
    // A U+FFFD already in the input is valid text and must not be taken for the trace of a repair,
    // hence the expected count of 0 repaired lines.
    const std::string sain = "Acte é € \xF0\x9F\x98\x80 \xEF\xBF\xBD";
    tables["actes.tsv"] = entete + "AAAA001\tcourt\t" + sain + "\t0\t0\t2005-03-01\t\n";
    fixture::Dossier d;
    const fixture::Resultat r = fixture::construire(d, tables);
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_TRUE(contient(r.sortie, "lignes au texte UTF-8 réparé : 0\n")) << r.sortie;
    ASSERT_GT(connecter((d.chemin / "SESAM.ini").string()), 0) << derniereErreur();
    EXPECT_EQ(texteActe(LibelleLong_CCAM_K4, "AAAA001"), sain);
    DeConnection_CCAM_K4();
}

// The vocabulary table as an editor may save it: in ISO-8859-1, or with a
// combining mark standing alone where a word should be.
TEST(ImportRobustesse, VocabulaireQuiNestPasDeLUtf8OuSansMot)
{
    struct Cas {
        const char *nom, *contenu, *message; // refused with the message, reported with it under --skip-bad-rows
        int mots, rejetees, reparees;        // under --skip-bad-rows
    };
    // The literals are cut after \xE9 because a hexadecimal escape takes every hex digit that
    // follows: in "\xE9chographie" the c would join the escape. CC 81 is U+0301, valid UTF-8 that
    // leaves no word once alone, so those lines are rejected, not repaired. In the last case the
    // whole line goes, its sound term "coeur" included, which leaves 0 words.
    const std::vector<Cas> cas = {
        {"clé et terme en ISO-8859-1", "ecg = coeur\n\xE9" "chographie = \xE9" "chograph\n",
         "vocab.txt:2: octet E9 qui n'est pas du texte UTF-8 à la colonne 1", 2, 0, 1},
        // Repaired, the key reads as two words, which a key of several words glues.
        {"clé coupée en deux par l'octet", "l\xE9" "sion = lesion\n",
         "vocab.txt:1: octet E9 qui n'est pas du texte UTF-8 à la colonne 2", 1, 0, 1},
        {"marque combinante seule avant =", "\xCC\x81 = coeur\necg = coeur\n", "vocab.txt:1: mot absent avant « = »", 1,
         1, 0},
        {"marque combinante seule pour terme", "ecg = coeur | \xCC\x81\n",
         "vocab.txt:1: terme vide après « ecg = »", 0, 1, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        fixture::Dossier d;
        d.ecrire("vocab.txt", c.contenu);
        // The option gets the full path, but the expected messages name the file as vocab.txt
        // alone.
        const std::vector<std::string> option = {"--vocabulaire", (d.chemin / "vocab.txt").string()};
        const fixture::Resultat refus = fixture::construire(d, fixture::tablesMinimales(), option);
        EXPECT_EQ(refus.statut, 1);
        EXPECT_TRUE(contient(refus.erreurs, std::string("ccam-import : ") + c.message)) << refus.erreurs;
        EXPECT_FALSE(fs::exists(d.chemin / "ccam.db"));

        std::vector<std::string> sauter = option;
        sauter.push_back("--skip-bad-rows");
        const fixture::Resultat r = fixture::construire(d, fixture::tablesMinimales(), sauter);
        ASSERT_EQ(r.statut, 0) << r.erreurs;
        // The text is the same whether the line is then repaired or dropped; the two counts below
        // tell these outcomes apart.
        EXPECT_TRUE(contient(r.erreurs, c.message)) << r.erreurs;
        EXPECT_TRUE(contient(r.sortie, "vocabulaire courant : " + std::to_string(c.mots) + " mots")) << r.sortie;
        EXPECT_TRUE(contient(r.sortie, "lignes rejetées : " + std::to_string(c.rejetees) +
                                           "\n  lignes au texte UTF-8 réparé : " + std::to_string(c.reparees) + "\n"))
            << r.sortie;
    }
}

TEST(ImportRobustesse, DossiersALaPlaceDesFichiers)
{
    // The output is a folder: said before any table is read (notes.tsv is a
    // pipe nobody writes, on which a reading import would wait forever).
    fixture::Dossier d;
    for (const auto &[nom, contenu] : fixture::tablesMinimales())
        d.ecrire("tables/" + nom, contenu);
    ASSERT_EQ(::mkfifo((d.chemin / "tables" / "notes.tsv").c_str(), 0600), 0);
    fs::create_directory(d.chemin / "sortie.db");
    fixture::Resultat r =
        fixture::importer(d, {"--tables", (d.chemin / "tables").string(), "--output", (d.chemin / "sortie.db").string()});
    EXPECT_EQ(r.statut, 1);
    EXPECT_TRUE(contient(r.erreurs, "La sortie " + (d.chemin / "sortie.db").string() + " est un dossier")) << r.erreurs;
    // The exact list also shows that no temporary file was left beside the refused output.
    EXPECT_EQ(fichiers(d.chemin), (std::vector<std::string>{"import.err", "import.out", "sortie.db", "tables"}));

    // A table that is a folder.
    fs::remove(d.chemin / "tables" / "notes.tsv");
    fs::create_directory(d.chemin / "tables" / "notes.tsv");
    // The output has to change here: with sortie.db the import would stop on the output folder and
    // never reach the table.
    r = fixture::importer(d, {"--tables", (d.chemin / "tables").string(), "--output", (d.chemin / "ccam.db").string()});
    EXPECT_EQ(r.statut, 1);
    EXPECT_TRUE(contient(r.erreurs, "Table illisible : " + (d.chemin / "tables").string() + "/notes.tsv est un dossier"))
        << r.erreurs;
}

// Runs ccam-import on d's tables in a child process; avant runs in the child first.
template <class Avant>
pid_t lancer(const fixture::Dossier &d, Avant avant)
{
    // The paths are made into strings before the fork, so that the child has little left to do
    // between fork and exec.
    const std::string outil = (dossierBuild() / "bin" / "ccam-import").string();
    const std::string tables = (d.chemin / "tables").string(), sortie = (d.chemin / "ccam.db").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        avant();
        // If exec fails, _exit ends the child at once; returning would let it run the rest of the
        // tests as a second copy of the parent. Status 127 is an ordinary exit, which the test of
        // the size limit cannot mistake for death by a signal.
        const int nul = ::open("/dev/null", O_WRONLY);
        ::dup2(nul, 1);
        ::dup2(nul, 2);
        ::execl(outil.c_str(), outil.c_str(), "--tables", tables.c_str(), "--output", sortie.c_str(),
                static_cast<char *>(nullptr));
        ::_exit(127);
    }
    // The caller has to wait for this process; both tests do so before they look at the files it
    // leaves.
    return pid;
}

std::vector<std::string> temporaires(const fixture::Dossier &d)
{
    std::vector<std::string> t;
    // rfind with position 0 can match only at the start, so this keeps the names that begin with
    // the prefix, in the sorted order of fichiers.
    for (const std::string &n : fichiers(d.chemin))
        if (n.rfind("ccam.db.tmp-", 0) == 0)
            t.push_back(n);
    return t;
}

TEST(ImportRobustesse, TemporairesDesImportsTuesSupprimesAuSuivant)
{
    fixture::Dossier d;
    for (const auto &[nom, contenu] : fixture::tablesMinimales())
        d.ecrire("tables/" + nom, contenu);
    // Killed while it waits on a pipe, its temporary file already made.
    ASSERT_EQ(::mkfifo((d.chemin / "tables" / "notes.tsv").c_str(), 0600), 0);
    const pid_t tue = lancer(d, [] {});
    ASSERT_GT(tue, 0);
    // Waits at most 500 × 10 ms, about 5 seconds, for the temporary file to appear. Waiting for
    // the process after the kill matters too: once it has ended, any lock it held is released and
    // the file counts as abandoned.
    for (int i = 0; i < 500 && temporaires(d).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(tue, SIGKILL);
    ::waitpid(tue, nullptr, 0);
    const std::vector<std::string> laisses = temporaires(d);
    ASSERT_EQ(laisses.size(), 1u) << "kill -9 ne laisse rien : le cas n'est plus montré";
    // The pipe has to go, or the next import would block on it as the killed one did.
    fs::remove(d.chemin / "tables" / "notes.tsv");

    // Held by a running import (here, this test): kept. Names outside our
    // pattern: kept.
    d.ecrire("ccam.db.tmp-Tenu01", "en cours");
    // The lock lasts as long as this descriptor is open, so it is closed only after the import and
    // the checks. The suffix Tenu01 has the six characters of a real temporary name: the lock
    // alone must save the file.
    const int tenu = ::open((d.chemin / "ccam.db.tmp-Tenu01").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(tenu, LOCK_EX), 0);
    // Each name misses the pattern in one way: three characters, seven characters, another base
    // name, an underscore among the six.
    for (const char *autre : {"ccam.db.tmp-abc", "ccam.db.tmp-abcdefg", "autre.db.tmp-abcdef", "ccam.db.tmp-ab_def"})
        d.ecrire(autre, "pas à nous");
    // The name fits the pattern, but it is a symbolic link and not a regular file, so it must
    // stay.
    fs::create_symlink(d.chemin / "import.err", d.chemin / "ccam.db.tmp-Lien01");

    const fixture::Resultat r = fixture::construire(d, fixture::tablesMinimales());
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_TRUE(contient(r.sortie, "fichiers temporaires d'imports interrompus supprimés : 1\n")) << r.sortie;
    // Byte order puts capitals before small letters and the underscore before c, hence ab_def
    // ahead of abc. The list also shows that the successful import left no temporary file of its
    // own.
    EXPECT_EQ(temporaires(d), (std::vector<std::string>{"ccam.db.tmp-Lien01", "ccam.db.tmp-Tenu01",
                                                         "ccam.db.tmp-ab_def", "ccam.db.tmp-abc",
                                                         "ccam.db.tmp-abcdefg"}));
    EXPECT_TRUE(fs::exists(d.chemin / "autre.db.tmp-abcdef"));
    ::close(tenu);
}

TEST(ImportRobustesse, LimiteDeTailleDeFichierNeLaissePasDeTemporaire)
{
    fixture::Dossier d;
    for (const auto &[nom, contenu] : fixture::tablesMinimales())
        d.ecrire("tables/" + nom, contenu);
    // Both settings survive exec. Writing past 8192 bytes raises SIGXFSZ, whose default action
    // kills the process. The reset to the default matters because an ignored signal stays ignored
    // across exec, and the write would then fail with an error instead.
    const pid_t pid = lancer(d, [] {
        const rlimit limite{8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        ::signal(SIGXFSZ, SIG_DFL);
    });
    ASSERT_GT(pid, 0);
    int statut = 0;
    ::waitpid(pid, &statut, 0);
    EXPECT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGXFSZ) << statut;
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(temporaires(d).empty()) << temporaires(d).front();
    EXPECT_FALSE(fs::exists(d.chemin / "ccam.db"));
}

TEST(ImportRobustesse, DisquePleinNommeLeFichier)
{
    // /dev/full takes nothing: every write fails as on a full disk.
    ccam::import::Modele m;
    try {
        // Called directly rather than through the tool, so the exception itself can be examined.
        // An empty model is enough, since even a base without acts has to be written.
        ccam::import::ecrireBase(m, "/dev/full", "v", "20250101");
        ADD_FAILURE() << "écriture sur /dev/full acceptée";
    } catch (const ccam::import::EchecImport &e) {
        // The end of the text is SQLite's own message for a full disk; the file name before it
        // tells the user which output failed.
        EXPECT_TRUE(contient(e.what(), "en écrivant /dev/full : database or disk is full")) << e.what();
    }
}

} // namespace

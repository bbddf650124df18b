// ccam-import: malformed rows, skipped rows, failed and interrupted imports.
#include "Fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <thread>

using namespace moteur;
namespace fs = std::filesystem;

namespace {

// Files of a folder other than the tables and the tool's own output.
std::vector<std::string> restes(const fs::path &dossier)
{
    // Only the top level is listed, in no defined order, so callers compare against an empty list
    // or a single name.
    std::vector<std::string> noms;
    for (const auto &e : fs::directory_iterator(dossier)) {
        const std::string n = e.path().filename().string();
        if (n != "tables" && n != "import.out" && n != "import.err" && n != "SESAM.ini")
            noms.push_back(n);
    }
    return noms;
}

// One defect: the table to replace, its contents, and what the import has to say about it.
struct CasInvalide {
    const char *nom;
    const char *table;
    std::string contenu;
    std::string message; // expected on standard error, with the file and line
    int rejetees = 1;    // with --skip-bad-rows: a dropped act takes its placement row with it
};

// Each case puts one bad table into an otherwise valid set and imports it twice in separate
// folders: first strictly, where it must fail and leave nothing, then with --skip-bad-rows, where
// the good rows must still give a database.
TEST(Import, LigneInvalideSignaleeAvecFichierEtLigne)
{
    const std::string tarifs = "code\tactivite\tphase\tdate_effet\tdate_arrete\tdate_jo\tgrille_0\n"
                               "AAAA001\t1\t0\t2020-01-01\t2019-12-01\t2019-12-02\t10.00\n";
    // The cases on actes.tsv expect 2 rejected rows, because the placement of AAAA001 then refers
    // to an act that was dropped. 2005-02-29 has the right form but 2005 is not a leap year, so it
    // tests the calendar and not the pattern. Node 000099 is reported as 99, its numeric value.
    const std::vector<CasInvalide> cas = {
        {"champ en trop", "actes.tsv",
         "code\tlibelle_court\tlibelle_long\ttype_acte\tcompatibilite_sexe\tdate_debut\tdate_fin\n"
         "AAAA001\tc\tPremier acte\t0\t0\t2005-03-01\t\tde trop\n",
         "actes.tsv:2: 8 champs au lieu de 7", 2},
        {"champ obligatoire vide", "actes.tsv",
         "code\tlibelle_court\tlibelle_long\ttype_acte\tcompatibilite_sexe\tdate_debut\tdate_fin\n"
         "AAAA001\tc\t\t0\t0\t2005-03-01\t\n",
         "actes.tsv:2: champ « libelle_long » vide", 2},
        {"date non ISO", "actes.tsv",
         "code\tlibelle_court\tlibelle_long\ttype_acte\tcompatibilite_sexe\tdate_debut\tdate_fin\n"
         "AAAA001\tc\tPremier acte\t0\t0\t01/03/2005\t\n",
         "actes.tsv:2: date « 01/03/2005 » non ISO (AAAA-MM-JJ) dans « date_debut »", 2},
        {"date hors du calendrier", "actes.tsv",
         "code\tlibelle_court\tlibelle_long\ttype_acte\tcompatibilite_sexe\tdate_debut\tdate_fin\n"
         "AAAA001\tc\tPremier acte\t0\t0\t2005-02-29\t\n",
         "actes.tsv:2: date « 2005-02-29 » non ISO (AAAA-MM-JJ) dans « date_debut »", 2},
        {"prix avec une virgule", "tarifs.tsv", tarifs + "AAAA001\t1\t0\t2021-01-01\t2020-12-01\t2020-12-02\t12,50\n",
         "tarifs.tsv:3: montant « 12,50 » invalide dans « grille_0 »"},
        {"activité non numérique", "tarifs.tsv", tarifs + "AAAA001\tx\t0\t2021-01-01\t2020-12-01\t2020-12-02\t1\n",
         "tarifs.tsv:3: « x » n'est pas un nombre entier dans « activite »"},
        {"acte inconnu", "regroupements.tsv",
         "code\tactivite\tdate_debut\tregroupement\nAAAA001\t1\t2005-03-01\tADC\nZZZZ999\t1\t2005-03-01\tADC\n",
         "regroupements.tsv:3: acte « ZZZZ999 » absent de actes.tsv"},
        {"colonne absente", "actes_arborescence.tsv", "code\tnoeud\nAAAA001\t000002\n",
         "actes_arborescence.tsv:1: colonne « rang » absente de l'en-tête"},
        {"nœud inconnu", "actes_arborescence.tsv", "code\tnoeud\trang\nAAAA001\t000099\t0\n",
         "actes_arborescence.tsv:2: nœud 99 absent de arborescence.tsv"},
    };
    for (const CasInvalide &c : cas) {
        SCOPED_TRACE(c.nom);
        fixture::Dossier d;
        auto tables = fixture::tablesMinimales();
        tables[c.table] = c.contenu;
        const fixture::Resultat r = fixture::construire(d, tables);
        EXPECT_NE(r.statut, 0);
        EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << r.erreurs;
        // Neither a database nor a temporary file may remain after the failure.
        EXPECT_TRUE(restes(d.chemin).empty()) << "fichiers laissés : " << restes(d.chemin).size();

        // Skipped on demand: counted, reported, the rest imported.
        fixture::Dossier d2;
        // A second folder keeps the result of the strict run from influencing this one.
        const fixture::Resultat r2 = fixture::construire(d2, tables, {"--skip-bad-rows"});
        if (std::string(c.nom) == "colonne absente") {
            EXPECT_NE(r2.statut, 0); // a header is not a row: nothing to skip
            continue;
        }
        EXPECT_EQ(r2.statut, 0) << r2.erreurs;
        // The skipped row is reported with the same text as the strict error, behind a prefix.
        EXPECT_NE(r2.erreurs.find("ligne ignorée : " + c.message), std::string::npos) << r2.erreurs;
        // The newline closes the number: without it, an expected 1 would also match 12.
        EXPECT_NE(r2.sortie.find("lignes rejetées : " + std::to_string(c.rejetees) + "\n"), std::string::npos) << r2.sortie;
        EXPECT_TRUE(fs::exists(d2.chemin / "ccam.db"));
    }
}

// Failures that concern the whole run and not one row: a required table that is missing, and
// command line options that are incomplete, unknown or badly formed.
TEST(Import, TableObligatoireAbsenteEtOptions)
{
    fixture::Dossier d;
    auto tables = fixture::tablesMinimales();
    tables.erase("arborescence.tsv");
    fixture::Resultat r = fixture::construire(d, tables);
    EXPECT_NE(r.statut, 0);
    EXPECT_NE(r.erreurs.find("Table obligatoire absente : " + (d.chemin / "tables").string() + "/arborescence.tsv"),
              std::string::npos)
        << r.erreurs;
    EXPECT_TRUE(restes(d.chemin).empty());

    // --output is left out on purpose; one of the two required options is not enough.
    r = fixture::importer(d, {"--tables", (d.chemin / "tables").string()});
    EXPECT_NE(r.statut, 0);
    EXPECT_NE(r.erreurs.find("--tables et --output sont obligatoires"), std::string::npos);
    r = fixture::importer(d, {"--frobnicate"});
    EXPECT_NE(r.statut, 0);
    EXPECT_NE(r.erreurs.find("option inconnue --frobnicate"), std::string::npos);
    // The first value has the wrong form. The second has eight digits but names February 30, so
    // digits alone do not make a date.
    for (const char *date : {"2025-01-01", "20250230"}) {
        r = fixture::construire(d, fixture::tablesMinimales(), {"--date", date});
        EXPECT_NE(r.statut, 0) << date;
        EXPECT_NE(r.erreurs.find("--date attend une date AAAAMMJJ"), std::string::npos) << date;
    }
}

// Checks the summary that the import prints, then which empty fields it accepts and what the
// engine makes of an empty coefficient.
TEST(Import, BilanEtChampsQuiPeuventEtreVides)
{
    fixture::Dossier d;
    auto tables = fixture::tablesMinimales();
    // AAAA001 has an empty short label, which is accepted although an empty long label is an
    // error. AAAA002 ended on 2010-01-01, before the --date given below, and is the one act
    // counted as finished.
    tables["actes.tsv"] = "code\tlibelle_court\tlibelle_long\ttype_acte\tcompatibilite_sexe\tdate_debut\tdate_fin\n"
                          "AAAA001\t\tPremier acte\t0\t0\t2005-03-01\t\n"
                          "AAAA002\tc\tSecond acte\t1\t0\t2005-03-01\t2010-01-01\n";
    tables["actes_arborescence.tsv"] = "code\tnoeud\trang\nAAAA001\t000002\t0\nAAAA002\t000002\t1\n";
    tables["modificateurs.tsv"] = "modificateur\tlibelle\nA\tUn\n";
    // The last field, the coefficient, is empty, while the fixed amount is an explicit 0.00.
    tables["modificateurs_tarifs.tsv"] = "grille\tmodificateur\tdate_debut\tdate_fin\tforfait\tcoefficient\n"
                                         "001\tA\t2015-01-01\t\t0.00\t\n";
    tables["dico_action.tsv"] = "action\tnature\ttype\taction_regroupee\tlibelle\tterme\n"
                                "Q\tActions D'Observation\t\tExaminer\tObserver\t\n";
    const fixture::Resultat r = fixture::construire(d, tables, {"--version", "Essai", "--date", "20240102"});
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_NE(r.sortie.find("actes : 2 (dont 1 terminés"), std::string::npos) << r.sortie;
    EXPECT_NE(r.sortie.find("version Essai, date 20240102"), std::string::npos) << r.sortie;
    EXPECT_NE(r.sortie.find("tables absentes :"), std::string::npos) << r.sortie;
    struct stat info {};
    ASSERT_EQ(::stat((d.chemin / "ccam.db").c_str(), &info), 0);
    // 0044 is the read bit for the group and for others. Both are required: mode 0640 would give
    // 0040 and fail.
    EXPECT_EQ(info.st_mode & 0044, 0044u) << "la base doit être lisible par tous";

    ASSERT_GT(connecter((d.chemin / "SESAM.ini").string()), 0) << derniereErreur();
    // No coefficient: the modifier multiplies by 1.
    Tampon date("20250101"), grille("1");
    // The table writes the grid as 001 and the call asks for 1; the two must match. The modifier
    // row starts in 2015 and has no end, so it covers the 2025 date.
    Tableau<EnregistrementCCAM4> a;
    const int32_t n = GetModificateurMontant_CCAM_K4(date.p(), grille.p(), &a.a);
    // ASSERT, since the next line reads the first row.
    ASSERT_EQ(n, 1);
    EXPECT_EQ(lignes<4>(a.a, n)[0][3], "1,00");
    DeConnection_CCAM_K4();
}

// A good import followed by a bad one into the same folder: the second must fail without touching
// the database of the first.
TEST(Import, UnImportEchoueLaisseLaBasePrecedente)
{
    fixture::Dossier d;
    ASSERT_EQ(fixture::construire(d, fixture::tablesMinimales()).statut, 0);
    auto tables = fixture::tablesMinimales();
    // The added act has an empty long label, which a strict import refuses.
    tables["actes.tsv"] += "AAAA002\tc\t\t0\t0\t2005-03-01\t\n";
    EXPECT_NE(fixture::construire(d, tables).statut, 0);
    // The exact list shows two things at once: the earlier database is still there and no
    // temporary file lies beside it.
    EXPECT_EQ(restes(d.chemin), std::vector<std::string>{"ccam.db"});
    // Presence is not enough, so the engine opens the file and reads an act from it.
    ASSERT_GT(connecter((d.chemin / "SESAM.ini").string()), 0) << derniereErreur();
    EXPECT_EQ(texteActe(LibelleLong_CCAM_K4, "AAAA001"), "Premier acte");
    DeConnection_CCAM_K4();
}

TEST(Import, UnImportInterrompuNeLaisseAucuneBase)
{
    // notes.tsv is a pipe that nobody writes: the import waits on it, its
    // temporary database already open, until it is stopped.
    fixture::Dossier d;
    // The tables are written and the tool started by hand, because the test needs the process id
    // while the import is still running.
    for (const auto &[nom, contenu] : fixture::tablesMinimales())
        d.ecrire("tables/" + nom, contenu);
    // Opening a pipe for reading blocks until a writer opens it, which holds the import at a known
    // point without relying on timing.
    ASSERT_EQ(::mkfifo((d.chemin / "tables" / "notes.tsv").c_str(), 0600), 0);
    const std::string outil = (dossierBuild() / "bin" / "ccam-import").string();
    const std::string tablesDir = (d.chemin / "tables").string(), sortie = (d.chemin / "ccam.db").string();
    // The paths are built before the fork, leaving the child only exec to call. If exec fails,
    // _exit ends the child without running the test program's exit handlers, and status 127 then
    // fails the signal check below.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl(outil.c_str(), outil.c_str(), "--tables", tablesDir.c_str(), "--output", sortie.c_str(),
                static_cast<char *>(nullptr));
        ::_exit(127);
    }
    // Waits up to 500 times 10 ms, about 5 seconds, for the first new file. A signal sent before
    // it exists would prove nothing about its removal.
    bool temporaire = false;
    for (int i = 0; i < 500 && !temporaire; ++i) {
        temporaire = !restes(d.chemin).empty();
        if (!temporaire)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // EXPECT and not ASSERT: even when no file appeared, the test must go on to stop the child and
    // collect it.
    EXPECT_TRUE(temporaire) << "l'import n'a pas créé son fichier temporaire";
    ::kill(pid, SIGTERM);
    // Waiting also sets the order: the folder is inspected only once the process has ended.
    int statut = 0;
    ::waitpid(pid, &statut, 0);
    // The tool has to end by the signal itself. An ordinary exit, even with a nonzero code, fails
    // here.
    EXPECT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGTERM);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(restes(d.chemin).empty()) << restes(d.chemin).front();
}

} // namespace

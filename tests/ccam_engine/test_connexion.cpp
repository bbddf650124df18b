// Opening the engine: the SESAM.ini grammar, bad files, calls without a connection.
#include "Fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace moteur;
namespace fs = std::filesystem;

namespace {

// Each case writes one SESAM.ini beside a copy of the sample database.
struct CasIni {
    const char *nom;
    std::string contenu;
    bool ouvre;
    const char *texte; // part of the error text when it does not open
};

// Every test gets its own folder holding a copy of the sample database as bases/ccam.db; the test
// itself writes the SESAM.ini it needs. Tests may overwrite, rename or delete that copy without
// touching the built sample. TearDown also runs after a failed ASSERT, so a connection left open
// by a test that stopped early does not reach the next one.
class Ini : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder must exist first: copy_file does not create missing parents and would throw.
        fs::create_directories(dossier.chemin / "bases");
        fs::copy_file(dossierBuild() / "sample" / "ccam-sample.db", dossier.chemin / "bases" / "ccam.db");
    }
    void TearDown() override { DeConnection_CCAM_K4(); }
    fixture::Dossier dossier;
};

TEST_F(Ini, Grammaire)
{
    // The absolute path is known only at run time, which is why the table of cases is built inside
    // the test.
    const std::string absolu = (dossier.chemin / "bases" / "ccam.db").string();
    const std::vector<CasIni> cas = {
        {"simple", "[CCAM]\nBase=bases/ccam.db\n", true, ""},
        {"BOM et fins de ligne CRLF", "\xEF\xBB\xBF[CCAM]\r\nBase=bases/ccam.db\r\n", true, ""},
        {"noms sans égard à la casse", "[ccam]\nBASE=bases/ccam.db\n", true, ""},
        {"blancs autour des noms et valeurs", "  [ CCAM ]  \n  Base  =   bases/ccam.db  \n", true, ""},
        {"une paire de guillemets ôtée", "[CCAM]\nBase=\"bases/ccam.db\"\n", true, ""},
        {"chemin absolu", "[CCAM]\nBase=" + absolu + "\n", true, ""},
        {"commentaires", "; Base=rien.db\n[CCAM]\n# Base=rien.db\n;Base=rien.db\nBase=bases/ccam.db\n", true, ""},
        {"la première occurrence gagne", "[CCAM]\nBase=bases/ccam.db\nBase=rien.db\n", true, ""},
        {"section répétée : première occurrence", "[CCAM]\nBase=bases/ccam.db\n[Autre]\nx=1\n[CCAM]\nBase=rien.db\n",
         true, ""},
        {"clé d'une autre section ignorée", "[Autre]\nBase=bases/ccam.db\n[CCAM]\nBase=rien.db\n", false,
         "Base CCAM introuvable : "},
        {"section absente", "[Autre]\nBase=bases/ccam.db\n", false, "Section [CCAM] absente"},
        {"clé absente", "[CCAM]\nChemin=bases/ccam.db\n", false, "Clé Base absente"},
        {"clé vide", "[CCAM]\nBase=\n", false, "Clé Base vide"},
        {"clé avant toute section", "Base=bases/ccam.db\n[CCAM]\n", false, "Clé Base absente"},
        {"fichier vide", "", false, "Section [CCAM] absente"},
        {"base manquante", "[CCAM]\nBase=bases/absente.db\n", false, "Base CCAM introuvable : "},
    };
    // All cases overwrite the same SESAM.ini, so bases/ccam.db means the same copy throughout. No
    // rien.db exists in the folder: a reader that took the wrong Base line, say the second of two
    // or a commented one, would fail to open rather than pass by chance.
    for (const CasIni &c : cas) {
        SCOPED_TRACE(c.nom);
        dossier.ecrire("SESAM.ini", c.contenu);
        const int32_t r = connecter((dossier.chemin / "SESAM.ini").string());
        if (c.ouvre) {
            EXPECT_GT(r, 0) << derniereErreur();
            // A positive result alone would not show that the right file was opened, so the
            // version is read through the new connection and compared with the sample's.
            Sortie v, d;
            EXPECT_GT(Version_CCAM_K4(&v.s, &d.s), 0);
            EXPECT_EQ(v.texte(), "Échantillon");
        } else {
            EXPECT_LT(r, 0);
            // Only a part of the text is looked for, since the message about a missing database
            // goes on with a path.
            EXPECT_NE(derniereErreur().find(c.texte), std::string::npos) << derniereErreur();
        }
        // Closing after each case, opened or not, keeps the next one from being answered by this
        // connection.
        DeConnection_CCAM_K4();
    }
}

TEST_F(Ini, CheminsRelatifs)
{
    // A relative INI path is taken from the current folder, the Base from the INI's folder.
    dossier.ecrire("conf/SESAM.ini", "[CCAM]\nBase=../bases/ccam.db\n");
    // The current folder belongs to the whole process. It is changed for the one call and put back
    // before anything is checked, so that other tests resolving relative paths are not affected.
    const fs::path avant = fs::current_path();
    fs::current_path(dossier.chemin);
    // The two rules give different files here. Read from conf, ../bases/ccam.db is the copy in the
    // test's folder; read from the current folder, it would point outside that folder and the
    // opening would fail.
    const int32_t r = connecter("conf/SESAM.ini");
    fs::current_path(avant);
    EXPECT_GT(r, 0) << derniereErreur();
    EXPECT_EQ(texteActe(Libelle_CCAM_K4, "AAFA001"), "exérèse T. intraparench cervelet craniot.");
    DeConnection_CCAM_K4();

    // Characters that mean something in an SQLite URI are only characters of the path.
    const fs::path etrange = dossier.chemin / "dossier é ?#%20&=";
    // In a URI, "?" would start the parameters, "#" the fragment, and "%20" would become a space.
    // A path passed on without escaping would therefore name another file, or have its mode=rw
    // taken as an option.
    fs::create_directories(etrange);
    fs::copy_file(dossier.chemin / "bases" / "ccam.db", etrange / "base ?mode=rw.db");
    dossier.ecrire("SESAM.ini", "[CCAM]\nBase=dossier é ?#%20&=/base ?mode=rw.db\n");
    ASSERT_GT(connecter((dossier.chemin / "SESAM.ini").string()), 0) << derniereErreur();
    EXPECT_EQ(texteActe(Libelle_CCAM_K4, "AAFA001"), "exérèse T. intraparench cervelet craniot.");
}

TEST_F(Ini, FichiersRefuses)
{
    // Opens with the given INI path, expects a refusal and returns its text. The check is an
    // EXPECT because the ASSERT macros return without a value, which a lambda returning a string
    // does not allow.
    const auto erreurDe = [&](const std::string &ini) {
        const int32_t r = connecter(ini);
        EXPECT_LT(r, 0);
        return derniereErreur();
    };
    const std::string absent = (dossier.chemin / "absent.ini").string();
    EXPECT_EQ(erreurDe(absent), "Fichier SESAM.INI introuvable : " + absent);
    EXPECT_NE(erreurDe("").find("Fichier SESAM.INI introuvable"), std::string::npos);
    // A folder given as the INI exists, so the answer must be "illisible" and not "introuvable".
    EXPECT_EQ(erreurDe(dossier.chemin.string()), "Fichier SESAM.INI illisible : " + dossier.chemin.string());

    // Databases: damaged, foreign, of another schema version, a folder.
    dossier.ecrire("SESAM.ini", "[CCAM]\nBase=base.db\n");
    const std::string ini = (dossier.chemin / "SESAM.ini").string();
    const std::string base = (dossier.chemin / "base.db").string();
    // These bytes do not start with the SQLite header, so the file is no database at all. The next
    // case is a valid database with foreign tables, and has to get a different message.
    dossier.ecrire("base.db", std::string(4096, 'x'));
    EXPECT_EQ(erreurDe(ini), "Base CCAM illisible ou endommagée : " + base);

    // The damaged file goes first: sqlite3_open would otherwise open it, and the CREATE TABLE
    // would fail instead of making a new database.
    fs::remove(base);
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(base.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE t(x);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(erreurDe(ini), "Ce fichier n'est pas une base CCAM : " + base);

    // A later format, and the previous ones (no index of the notes; the labels
    // copied beside the indexed forms): refused.
    for (const std::string version : {"99", "2", "3"}) {
        // Each round starts again from a good copy and changes only user_version, the integer
        // SQLite keeps in the file header. The tables stay those of the accepted format, so the
        // refusal can come only from the number, which must be 4.
        fs::remove(base);
        fs::copy_file(dossier.chemin / "bases" / "ccam.db", base);
        ASSERT_EQ(sqlite3_open(base.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, ("PRAGMA user_version = " + version + ";").c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        EXPECT_EQ(erreurDe(ini), "Base CCAM d'un format non pris en charge (version " + version + ", attendue 4) : " + base);
    }

    fs::remove(base);
    // The name has to be free before a folder can take it, hence the removal just above. SESAM.ini
    // still says base.db, which now names a folder.
    fs::create_directory(base);
    EXPECT_NE(erreurDe(ini).find("Base CCAM illisible"), std::string::npos);

    // A failed opening leaves no connection behind, even after a good one.
    ASSERT_GT(connecter(iniEchantillon()), 0);
    EXPECT_LT(connecter(ini), 0);
    // Starting at 0 makes the check below fail if the call leaves r untouched; the sample
    // connection opened two lines earlier must no longer answer.
    int32_t r = 0;
    texteActe(Libelle_CCAM_K4, "AAFA001", &r);
    EXPECT_LT(r, 0);
}

// Opening and closing around every call keeps the last connection for the
// next opening; what it reads must still be the file as it is now.
TEST_F(Ini, ReouvertureVoitLeFichierDuMoment)
{
    const fs::path base = dossier.chemin / "bases" / "ccam.db";
    dossier.ecrire("SESAM.ini", "[CCAM]\nBase=bases/ccam.db\n");
    const std::string ini = (dossier.chemin / "SESAM.ini").string();
    // One full round: open, read one label, close. From the second round on, the opening may be
    // served by the kept connection, so the label returned shows whether the engine noticed a
    // change of file.
    const auto libelle = [&](const std::string &cheminIni) {
        EXPECT_GT(connecter(cheminIni), 0) << derniereErreur();
        std::string l = texteActe(Libelle_CCAM_K4, "AAFA001");
        DeConnection_CCAM_K4();
        return l;
    };
    // Changes the label through a separate SQLite connection, closed again before the engine next
    // opens the file. The label is pasted between single quotes in the SQL, so it must not contain
    // one.
    const auto renomme = [](const fs::path &chemin, const char *libelle) {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(chemin.c_str(), &db), SQLITE_OK);
        const std::string sql = std::string("UPDATE acte SET libelle_court = '") + libelle + "' WHERE code = 'AAFA001';";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    const std::string origine = "exérèse T. intraparench cervelet craniot.";
    EXPECT_EQ(libelle(ini), origine);
    EXPECT_EQ(libelle(ini), origine);

    // Closed means closed, kept or not.
    int32_t r = 0;
    // The file has not changed and could still be read at this point; the call must fail all the
    // same because the caller has closed.
    texteActe(Libelle_CCAM_K4, "AAFA001", &r);
    EXPECT_LT(r, 0);
    EXPECT_NE(derniereErreur().find("sans connexion"), std::string::npos) << derniereErreur();

    // A new file renamed over it, as the import does.
    fs::copy_file(base, dossier.chemin / "nouvelle.db");
    renomme(dossier.chemin / "nouvelle.db", "renommée");
    // The rename puts another file under the same path. A connection opened earlier may go on
    // reading the old file, so an engine that compared only paths would still return the original
    // label.
    fs::rename(dossier.chemin / "nouvelle.db", base);
    EXPECT_EQ(libelle(ini), "renommée");

    // The same file written in place.
    renomme(base, "écrite sur place");
    // This time the path still names the same file and only its content differs, so recognising
    // the file is not enough to reuse what was read before.
    EXPECT_EQ(libelle(ini), "écrite sur place");

    // Another SESAM.ini naming another file, then back.
    fs::copy_file(base, dossier.chemin / "autre.db");
    // Three labels are now in play, so the text returned tells which file answered: "autre base"
    // from autre.db, "écrite sur place" from bases/ccam.db. Going back to the first INI must not
    // return the label of the file opened last.
    renomme(dossier.chemin / "autre.db", "autre base");
    dossier.ecrire("autre.ini", "[CCAM]\nBase=autre.db\n");
    EXPECT_EQ(libelle((dossier.chemin / "autre.ini").string()), "autre base");
    EXPECT_EQ(libelle(ini), "écrite sur place");

    // Gone: the opening fails, even though a connection to it was kept.
    fs::remove(base);
    EXPECT_LT(connecter(ini), 0);
    EXPECT_NE(derniereErreur().find("Base CCAM introuvable"), std::string::npos) << derniereErreur();
}

TEST(SansConnexion, ChaquePointEntreeEchoueAvecSonTexte)
{
    // There is no fixture here, so the test closes whatever an earlier test in the same process
    // may have left open.
    DeConnection_CCAM_K4();
    Tampon code("AAFA001"), date("20250101"), grille("1"), vide(""), noeud("1"), phases("0"), activites("1");
    // Valid outputs and arrays are given to every call and shared between them, so that a refusal
    // comes from the missing connection and not from an absent output. The lambdas hold all these
    // by reference and run while they are still alive.
    Sortie s, s2;
    int32_t n = 0;
    Tableau<EnregistrementCCAM2> a2;
    Tableau<EnregistrementCCAM3> a3;
    Tableau<EnregistrementCCAM4> a4;
    const std::vector<std::pair<const char *, std::function<int32_t()>>> appels = {
        {"Libelle_CCAM_K4", [&] { return Libelle_CCAM_K4(code.p(), &s.s); }},
        {"LibelleLong_CCAM_K4", [&] { return LibelleLong_CCAM_K4(code.p(), &s.s); }},
        {"Note_CCAM_K4", [&] { return Note_CCAM_K4(code.p(), &s.s); }},
        {"NoteNoeud_CCAM_K4", [&] { return NoteNoeud_CCAM_K4(1, &s.s); }},
        {"Type_CCAM_K4", [&] { return Type_CCAM_K4(code.p(), &n, &s.s); }},
        {"ArborescenceCode_CCAM_K4", [&] { return ArborescenceCode_CCAM_K4(code.p(), &s.s); }},
        {"Activite_CCAM_K4", [&] { return Activite_CCAM_K4(code.p(), &s.s); }},
        {"Phase_CCAM_K4", [&] { return Phase_CCAM_K4(code.p(), &s.s); }},
        {"ActionARendre_CCAM_K4", [&] { return ActionARendre_CCAM_K4(noeud.p(), &s.s); }},
        {"IsSRT_CCAM_K4", [&] { return IsSRT_CCAM_K4(code.p()); }},
        {"LibelleSpecialite_CCAM_K4", [&] { return LibelleSpecialite_CCAM_K4(1, &s.s, &n); }},
        {"TestCodeSpecialite_CCAM_K4", [&] { return TestCodeSpecialite_CCAM_K4(code.p(), 1); }},
        {"ListeCodesParSpecialite_CCAM_K4", [&] { return ListeCodesParSpecialite_CCAM_K4(1, &a3.a); }},
        {"Version_CCAM_K4", [&] { return Version_CCAM_K4(&s.s, &s2.s); }},
        {"ArbreNoeudCode_CCAM_K4", [&] { return ArbreNoeudCode_CCAM_K4(noeud.p(), &a3.a); }},
        {"NoeudCode_CCAM_K4", [&] { return NoeudCode_CCAM_K4(noeud.p(), &a3.a); }},
        {"DicoAction_CCAM_K4", [&] { return DicoAction_CCAM_K4(vide.p(), &a3.a); }},
        {"DicoModeAcces_CCAM_K4", [&] { return DicoModeAcces_CCAM_K4(vide.p(), &a3.a); }},
        {"DicoTopographie_CCAM_K4", [&] { return DicoTopographie_CCAM_K4(vide.p(), &a3.a); }},
        {"ListeModificateurs_CCAM_K4", [&] { return ListeModificateurs_CCAM_K4(&a3.a); }},
        {"GetModificateurActe_CCAM_K4", [&] { return GetModificateurActe_CCAM_K4(code.p(), 1, &a3.a); }},
        {"ListeCodeAssociationActeDate_CCAM_K4",
         [&] { return ListeCodeAssociationActeDate_CCAM_K4(code.p(), 1, date.p(), &a3.a); }},
        {"GetCodeRegroupement_CCAM_K4", [&] { return GetCodeRegroupement_CCAM_K4(code.p(), 1, date.p(), &a3.a); }},
        {"GetPrixUnitaireActeSupplement_CCAM_K4",
         [&] { return GetPrixUnitaireActeSupplement_CCAM_K4(code.p(), 1, 0, date.p(), grille.p(), &a2.a); }},
        {"GetModificateurMontant_CCAM_K4", [&] { return GetModificateurMontant_CCAM_K4(date.p(), grille.p(), &a4.a); }},
        {"RechercheCodeParPas_CCAM_K4",
         [&] { return RechercheCodeParPas_CCAM_K4(code.p(), &a3.a, 0, phases.p(), activites.p(), vide.p(), 9); }},
        {"RechercheCodeLexico_CCAM_K4",
         [&] { return RechercheCodeLexico_CCAM_K4(code.p(), vide.p(), vide.p(), &a3.a, 0, phases.p(), activites.p()); }},
        {"RechercheParCode_CCAM_K4",
         [&] { return RechercheParCode_CCAM_K4(code.p(), vide.p(), vide.p(), &a3.a, 0, phases.p(), activites.p()); }},
    };
    for (const auto &[nom, appel] : appels) {
        SCOPED_TRACE(nom);
        const int32_t r = appel();
        EXPECT_LT(r, 0);
        EXPECT_NE(r, -3);
        // The price call answers -10 when an act has no price; a missing connection must not be
        // mistaken for that answer.
        EXPECT_NE(r, -10);
        EXPECT_EQ(derniereErreur(), std::string("Base CCAM non ouverte : appel de ") + nom +
                                        " sans connexion (Connection_CCAM_K4)");
    }
}

TEST(DerniereErreur, CoupeeALaCapaciteSansCouperUnCaractere)
{
    DeConnection_CCAM_K4();
    Tampon chemin("/nulle/part/é/SESAM.ini");
    ASSERT_LT(Connection_CCAM_K4(0, 1, 0, chemin.p()), 0);
    const std::string complet = "Fichier SESAM.INI introuvable : /nulle/part/é/SESAM.ini";
    EXPECT_EQ(derniereErreur(), complet);
    // "é" takes bytes 44 and 45: a buffer of 45 keeps 44 bytes.
    for (uint32_t capacite : {45u, 46u, 0u}) {
        SCOPED_TRACE(capacite);
        CCAM_STR tampon = ccam_str_new(nullptr, capacite);
        const int32_t n = GetLastError_CCAM_K4(&tampon);
        // At 45 the cut would fall inside "é", so the text stops at 44 bytes; at 46 it ends just
        // after the letter; at 0 it is empty. The return value is the number of bytes kept, not
        // the length of the full message.
        const std::string attendu = complet.substr(0, capacite == 45 ? 44 : capacite);
        EXPECT_EQ(std::string(tampon), attendu);
        EXPECT_EQ(n, static_cast<int32_t>(attendu.size()));
        EXPECT_EQ(ccam_str_len(tampon), capacite); // the handle is not replaced
        ccam_str_free(tampon);
    }
}

} // namespace

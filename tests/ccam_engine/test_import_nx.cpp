// ccam-import --nx on small files written here: bad input refused with its
// record number and nothing half-built, skipped bad acts, the order of
// several files, the merge over the tables, encodings, modifiers in force
// today, associations, and a reader during a re-import.
#include "NxFixture.h"

#include <gtest/gtest.h>

using namespace moteur;
using namespace nxfixture;
namespace fs = std::filesystem;

namespace {

using Enregistrements = std::vector<std::string>;

// Writes the records into the test folder and returns the full path, because the importer's
// messages begin with that path and the tests match it character for character.
std::string ecrire(const fixture::Dossier &d, const std::string &nom, const Enregistrements &r, bool utf8 = false)
{
    d.ecrire(nom, texte(r, utf8));
    return (d.chemin / nom).string();
}

// Folder entries besides what the test wrote and the tool's output.
std::vector<std::string> restes(const fs::path &dossier)
{
    // An empty result means the importer left no working file of its own behind, after a success
    // or a refusal.
    std::vector<std::string> noms;
    for (const auto &e : fs::directory_iterator(dossier)) {
        const std::string n = e.path().filename().string();
        // rfind with position 0 is a prefix test: any name starting with "nx" counts as a test
        // input, so inputs must keep that prefix or they are reported as leftovers. ccam.db is
        // expected too, since a good base is built before each refused import.
        if (n != "import.out" && n != "import.err" && n != "SESAM.ini" && n != "ccam.db" && n.rfind("nx", 0) != 0)
            noms.push_back(n);
    }
    return noms;
}

// One way to spoil the good file. The modifier edits a copy of the records in place; as a plain
// function pointer it accepts lambdas without captures, so a case cannot depend on outside state.
struct CasInvalide {
    const char *nom;
    void (*modifier)(Enregistrements &);
    std::string message; // after "nx.txt:", with the record number
};

// The file of one act (records 1 to 14): 000, 011, 101-01, 101-50, 110, 201, 210,
// 301, 310, 320, 399, 299, 199, 999.
TEST(ImportNx, EntreeInvalideRefuseeAvecSonNumeroEtLaBaseIntacte)
{
    // Vector indexes start at 0 and the record numbers in the messages at 1, so r[4] is reported
    // as record 5. Character offsets also start at 0 and come after a 7-character prefix: type,
    // rubrique, séquence. Apart from the two length cases, edits keep the 128 characters,
    // otherwise the width check would answer first. The announced counts include both ends: 301 is
    // record 8 and 399 is record 11, hence 4; 201 to 299 is 6 to 12, hence 7; 101 to 199 is 3 to
    // 13, hence 11.
    const std::vector<CasInvalide> cas = {
        {"longueur", [](Enregistrements &r) { r[4].pop_back(); }, "5: enregistrement de 127 caractères au lieu de 128"},
        {"ligne vide", [](Enregistrements &r) { r.insert(r.begin() + 4, ""); },
         "5: enregistrement de 0 caractères au lieu de 128"},
        {"type inconnu", [](Enregistrements &r) { r[4].replace(0, 3, "777"); }, "5: type d'enregistrement 777 inconnu"},
        {"type absent du format", [](Enregistrements &r) { r[1].replace(0, 3, "016"); },
         "2: type d'enregistrement 016 inconnu"},
        {"rubrique inconnue", [](Enregistrements &r) { r[3].replace(0, 7, "1019901"); },
         "4: enregistrement 101-99 inconnu"},
        {"hors de sa place", [](Enregistrements &r) { std::swap(r[5], r[6]); },
         "6: enregistrement 210-01 hors de sa place (après un enregistrement 110-01)"},
        {"rubriques de l'acte à rebours", [](Enregistrements &r) { r.insert(r.begin() + 4, r[2].substr(0, 3) + "0301" +
                                                                                                 std::string(121, '0')); },
         "5: enregistrement 101-03 séquence 1 hors de sa place (après 101-50 séquence 1)"},
        {"table après une autre plus haute",
         [](Enregistrements &r) {
             // The 011 record is doubled first and the first copy then turned into 023, so record
             // 3 is an 011 that follows a higher table type.
             r.insert(r.begin() + 2, r[1]);
             r[1].replace(0, 3, "023"); // grid "003", then a label
         },
         "3: enregistrement 011-01 hors de sa place (après un enregistrement 023-01)"},
        {"non numérique", [](Enregistrements &r) { r[2][90] = 'X'; }, "3: « X » n'est pas numérique (champ TYPE_ACTE)"},
        {"date hors du calendrier", [](Enregistrements &r) { r[8].replace(7, 8, "20230230"); },
         "9: « 20230230 » n'est ni une date ni 00000000 (champ DATE_EFFET)"},
        {"date d'une table", [](Enregistrements &r) { r[1].replace(19, 8, "20231301"); },
         "2: « 20231301 » n'est ni une date ni 00000000 (champ DATE_FIN)"},
        {"date d'effet absente", [](Enregistrements &r) { r[6].replace(7, 8, "00000000"); },
         "7: date absente (00000000) dans le champ DATE_EFFET"},
        {"sans en-tête", [](Enregistrements &r) { r.erase(r.begin()); },
         "1: en-tête (enregistrement 000) absent : le fichier commence par un enregistrement 011-01"},
        {"type de fichier", [](Enregistrements &r) { r[0][89] = '7'; }, "1: type de fichier « 7 » ni 0 ni 1"},
        {"fin de phase", [](Enregistrements &r) { r[10].replace(7, 5, "00009"); },
         "11: enregistrement 399-01 : 9 enregistrements annoncés (champ NBENR), 4 depuis l'enregistrement 301-01 n° 8"},
        {"fin d'activité", [](Enregistrements &r) { r[11].replace(7, 5, "00001"); },
         "12: enregistrement 299-01 : 1 enregistrements annoncés (champ NBENR), 7 depuis l'enregistrement 201-01 n° 6"},
        {"fin d'acte", [](Enregistrements &r) { r[12].replace(7, 5, "00012"); },
         "13: enregistrement 199-01 : 12 enregistrements annoncés (champ NBENR), 11 depuis l'enregistrement 101-01 n° 3"},
        {"acte non terminé", [](Enregistrements &r) { r.erase(r.begin() + 12, r.end()); },
         "12: fin du fichier dans l'acte AAAA001 (enregistrement 199 absent)"},
        {"fin de fichier absente", [](Enregistrements &r) { r.pop_back(); },
         "13: fin de fichier (enregistrement 999) absente"},
        {"totaux faux", [](Enregistrements &r) { r[13].replace(68, 6, "000002"); },
         "14: fin de fichier : 2 annoncés dans le champ NOMBRE_CODES_ACTE, 1 lus"},
        {"total faux", [](Enregistrements &r) { r[13].replace(52, 10, "0000000013"); },
         "14: fin de fichier : 13 annoncés dans le champ NOMBRE_TOTAL_ENREGISTREMENTS, 14 lus"},
        {"après la fin", [](Enregistrements &r) { r.push_back(r[13]); },
         "15: enregistrement après la fin de fichier (999)"},
        {"octet ISO-8859-1 cité", [](Enregistrements &r) { r[2][90] = '\xE9'; },
         "3: « é » n'est pas numérique (champ TYPE_ACTE)"},
        {"grille hors de 0 à 99", [](Enregistrements &r) { r[9].replace(7, 3, "999"); },
         "10: grille 999 hors de 0 à 99 (le fichier n'a pas de table des grilles, type 023) (champ GRILLE_TARIF)"},
        {"grille absente de la table des grilles",
         [](Enregistrements &r) {
             // The two grid records go in before the act, so the counts of its 399, 299 and 199
             // records stay right. They declare grids 0 and 3, and with such a table present a
             // grid must be listed in it rather than just lie between 0 and 99.
             r.insert(r.begin() + 2, enregistrement("0230101", {{7, "000"}, {10, "Grille zero"}}));
             r.insert(r.begin() + 3, enregistrement("0230101", {{7, "003"}, {10, "Grille trois"}}));
             // The two insertions move the 320 record from index 9 to 11, which makes it record 12
             // in the message.
             r[11].replace(7, 3, "005");
         },
         "12: grille 5 absente de la table des grilles du fichier (type 023) (champ GRILLE_TARIF)"},
    };
    const Enregistrements bon = FichierFixture{}.enregistrements();
    // The indexes and record numbers in the table above hold only for a file of exactly 14
    // records, so a change in the fixture stops the test here.
    ASSERT_EQ(bon.size(), 14u);
    // The trailer's total may leave out the header and the trailer.
    {
        fixture::Dossier d;
        Enregistrements r = bon;
        // 14 records less the header and trailer give 12. The "total faux" case above announces
        // 13, which fits neither way of counting and is refused.
        r[13].replace(52, 10, "0000000012");
        EXPECT_EQ(importerNx(d, {"--nx", ecrire(d, "nx.txt", r)}).statut, 0);
    }
    for (const CasInvalide &c : cas) {
        SCOPED_TRACE(c.nom);
        fixture::Dossier d;
        // A good import comes first so that there is a base to damage; a refusal in an empty
        // folder would prove nothing about the old one. Each case gets its own folder, so cases
        // cannot affect one another.
        ASSERT_EQ(importerNx(d, {"--nx", ecrire(d, "nx-bon.txt", bon)}).statut, 0);
        // The whole content is kept for a byte-for-byte comparison after the refusal, which also
        // catches changes that no lookup would show.
        const std::string avant = d.lire("ccam.db");

        Enregistrements r = bon;
        c.modifier(r);
        const std::string chemin = ecrire(d, "nx.txt", r);
        const fixture::Resultat res = importerNx(d, {"--nx", chemin});
        EXPECT_EQ(res.statut, 1);
        // The path, the record number and the text are searched as one string, so a right message
        // with a wrong record number fails.
        EXPECT_NE(res.erreurs.find("ccam-import : " + chemin + ":" + c.message), std::string::npos) << res.erreurs;
        EXPECT_EQ(d.lire("ccam.db"), avant) << "la base précédente doit rester intacte";
        // front() is safe to stream although the list may be empty: GoogleTest evaluates the
        // streamed part only when the check fails, and then there is at least one name.
        EXPECT_TRUE(restes(d.chemin).empty()) << restes(d.chemin).front();
    }
}

TEST(ImportNx, FichierAbsentVideOuDossier)
{
    fixture::Dossier d;
    d.ecrire("nx-vide.txt", "");
    // Three inputs that fail before any record can be read: a path that does not exist, the folder
    // itself, and a file of zero bytes.
    const std::vector<std::pair<std::string, std::string>> cas = {
        {(d.chemin / "absent.txt").string(), "Fichier NX introuvable : "},
        {d.chemin.string(), "Fichier NX illisible (ce n'est pas un fichier) : "},
        {(d.chemin / "nx-vide.txt").string(), ""},
    };
    for (const auto &[chemin, message] : cas) {
        const fixture::Resultat r = importerNx(d, {"--nx", chemin});
        EXPECT_EQ(r.statut, 1) << chemin;
        // The message for a file without content puts the path first, while the two others end
        // with it, so an entry with no message text selects the first form.
        const std::string attendu =
            message.empty() ? chemin + " : fichier vide, en-tête (enregistrement 000) absent" : message + chemin;
        EXPECT_NE(r.erreurs.find(attendu), std::string::npos) << r.erreurs;
        // The three cases share one folder, so a base created by an earlier case would also show
        // up here.
        EXPECT_FALSE(fs::exists(d.chemin / "ccam.db"));
    }
    // --nx without --output, and without its file.
    EXPECT_EQ(fixture::importer(d, {"--nx", (d.chemin / "nx-vide.txt").string()}).statut, 1);
    // An option without its value is a command line error and gives status 2, as opposed to 1 for
    // an import that was refused.
    EXPECT_EQ(fixture::importer(d, {"--nx"}).statut, 2);
}

TEST(ImportNx, ExtraitAccepteAvecPartielEtEnregistrementsInvalidesSautes)
{
    FichierFixture f;
    f.actes.push_back(ActeFixture{});
    f.actes[1].code = "AAAA002";
    f.actes[1].libelle = "Second acte";
    Enregistrements r = f.enregistrements();
    // The trailer announces 99 acts while the file holds 2, as in an excerpt that kept the trailer
    // of its source. Without --partial this is a refusal.
    r.back().replace(68, 6, "000099"); // the full file's trailer

    fixture::Dossier d;
    fixture::Resultat res = importerNx(d, {"--nx", ecrire(d, "nx.txt", r), "--partial"});
    ASSERT_EQ(res.statut, 0) << res.erreurs;

    // A bad date in the first act's prices: that act goes, the second stays.
    r[trouver(r, "3100101")].replace(7, 8, "20230230");
    // The same file name is written again, so this path also stands for the later versions of the
    // file in this test.
    const std::string chemin = ecrire(d, "nx.txt", r);
    res = importerNx(d, {"--nx", chemin, "--partial"});
    // --partial excuses totals that do not match, not a bad record; the faulty date still refuses
    // the import until --skip-bad-rows is added.
    EXPECT_EQ(res.statut, 1);
    res = importerNx(d, {"--nx", chemin, "--partial", "--skip-bad-rows"});
    ASSERT_EQ(res.statut, 0) << res.erreurs;
    EXPECT_NE(res.erreurs.find("acte ignoré (AAAA001) : " + chemin + ":9: « 20230230 »"), std::string::npos)
        << res.erreurs;
    // The whole act is dropped for one bad record, yet only the record at fault is counted as
    // rejected, not the others that go with it.
    EXPECT_NE(res.sortie.find("1 actes, 1 actes rejetés, 1 enregistrements rejetés"), std::string::npos) << res.sortie;
    ASSERT_GT(connecter((d.chemin / "SESAM.ini").string()), 0) << derniereErreur();
    // Starts at -1 so that the 0 expected below must have been written by the lookup and cannot be
    // a leftover initial value.
    int32_t trouve = -1;
    texteActe(Libelle_CCAM_K4, "AAAA001", &trouve);
    EXPECT_EQ(trouve, 0);
    EXPECT_EQ(texteActe(LibelleLong_CCAM_K4, "AAAA002"), "Second acte");
    DeConnection_CCAM_K4();

    // A bad reference table record goes alone.
    r[1].replace(19, 8, "20231301");
    // r still holds the bad price date, so the faults add up: the first act is dropped again and
    // the table record makes 2 rejected records, while the number of rejected acts stays at 1.
    res = importerNx(d, {"--nx", ecrire(d, "nx.txt", r), "--partial", "--skip-bad-rows"});
    ASSERT_EQ(res.statut, 0) << res.erreurs;
    EXPECT_NE(res.erreurs.find("enregistrement ignoré : " + chemin + ":2: « 20231301 »"), std::string::npos)
        << res.erreurs;
    EXPECT_NE(res.sortie.find("1 actes, 1 actes rejetés, 2 enregistrements rejetés"), std::string::npos) << res.sortie;

    // A header is never skipped.
    r[0][89] = '7';
    // The file type is read from the header and decides how the whole file is applied, so neither
    // option lets a bad one through.
    res = importerNx(d, {"--nx", ecrire(d, "nx.txt", r), "--partial", "--skip-bad-rows"});
    EXPECT_EQ(res.statut, 1);
}

// Faults that once were lost or reported far from their cause: the file of two
// acts (AAAA001 records 3 to 13, AAAA002 records 14 to 24) under --skip-bad-rows.
TEST(ImportNx, DefautDUnActeCompteEtNommeAvecSonEnregistrement)
{
    FichierFixture f;
    // The literal is cut in two because a hex escape takes as many hex digits as follow it:
    // without the cut the "c" of "chographie" would be read as part of the escape.
    f.actes[0].libelle = "\xC9" "chographie"; // ISO-8859-1: written in UTF-8 where the case asks
    f.actes.push_back(ActeFixture{});
    f.actes[1].code = "AAAA002";
    f.actes[1].libelle = "Seconde \xE9" "tape";
    const Enregistrements bon = f.enregistrements();
    // Header, one table record, two acts of 11 records and the trailer: 2 + 22 + 1 = 25. The
    // record numbers expected below depend on it.
    ASSERT_EQ(bon.size(), 25u);
    struct Cas {
        const char *nom;
        std::string contenu;
        std::string message;  // after the path, refused without --skip-bad-rows and reported with it
        std::string rapport;  // what comes before the path then
        std::string bilan;    // the file's line of the summary under --skip-bad-rows, after its record count
        std::vector<std::string> actes; // the acts kept then
    };
    Enregistrements tropLong = bon;
    // The fault is in the very record that opens the act and carries its code. The act must still
    // be named in the report, and the records after it must go with it instead of being attached
    // to something else.
    tropLong[2] += 'X';
    Enregistrements grille = bon;
    // Record 10 is the 320 of AAAA001. An unknown grid costs the act that one price, not its place
    // in the base, so both acts are expected to be kept.
    grille[9].replace(7, 3, "999");
    // One byte of AAAA002's label left in ISO-8859-1 in a UTF-8 copy.
    std::string unOctet = texte(bon, true);
    // 10 bytes, 8 for "Seconde " and 2 for the UTF-8 "é", become 9. The label starts at offset 7
    // of record 15, so the lone byte is at offset 15, reported as column 16. The rest of the file
    // is valid UTF-8, and one bad byte must not make the importer take it all for ISO-8859-1.
    unOctet.replace(unOctet.find("Seconde \xC3\xA9"), 10, "Seconde \xE9");
    const std::vector<Cas> cas = {
        {"101-01 trop long", texte(tropLong), "3: enregistrement de 129 caractères au lieu de 128", "acte ignoré (AAAA001) : ",
         "ISO-8859-1, 25 enregistrements, 1 actes, 1 actes rejetés, 1 enregistrements rejetés\n", {"AAAA002"}},
        {"un octet invalide dans un fichier UTF-8", unOctet,
         "15: octet E9 qui n'est pas du texte UTF-8 à la colonne 16 d'un fichier en UTF-8", "acte ignoré (AAAA002) : ",
         "UTF-8, 25 enregistrements, 1 actes, 1 actes rejetés, 1 enregistrements rejetés\n", {"AAAA001"}},
        {"grille 999", texte(grille), "10: grille 999 hors de 0 à 99", "prix ignoré (AAAA001) : ",
         "ISO-8859-1, 25 enregistrements, 2 actes, 1 prix rejetés (grille inconnue)\n", {"AAAA001", "AAAA002"}},
    };
    for (const Cas &c : cas) {
        // Both ways must give the same message: --partial relaxes the totals and must not hide or
        // reword a fault inside an act.
        for (const bool partiel : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (partiel ? " --partial" : ""));
            fixture::Dossier d;
            d.ecrire("nx.txt", c.contenu);
            const std::string chemin = (d.chemin / "nx.txt").string();
            std::vector<std::string> arguments = {"--nx", chemin};
            if (partiel)
                arguments.push_back("--partial");
            fixture::Resultat res = importerNx(d, arguments);
            EXPECT_EQ(res.statut, 1);
            EXPECT_NE(res.erreurs.find("ccam-import : " + chemin + ":" + c.message), std::string::npos) << res.erreurs;

            // The same file and folder are used again with one more option, so the two runs differ
            // by nothing but --skip-bad-rows.
            arguments.push_back("--skip-bad-rows");
            res = importerNx(d, arguments);
            EXPECT_EQ(res.statut, 0) << res.erreurs;
            // Goes on to the next case instead of ending the test, since the checks below need a
            // base that was built.
            if (res.statut != 0)
                continue;
            EXPECT_NE(res.erreurs.find(c.rapport + chemin + ":" + c.message), std::string::npos) << res.erreurs;
            EXPECT_NE(res.sortie.find(c.bilan), std::string::npos) << res.sortie;
            ASSERT_GT(connecter((d.chemin / "SESAM.ini").string()), 0) << derniereErreur();
            // Both acts are looked up, the rejected one too, so that an act dropped by mistake or
            // half kept is noticed.
            for (const char *code : {"AAAA001", "AAAA002"}) {
                const bool garde = std::find(c.actes.begin(), c.actes.end(), code) != c.actes.end();
                int32_t trouve = -1;
                const std::string libelle = texteActe(LibelleLong_CCAM_K4, code, &trouve);
                EXPECT_EQ(trouve, garde ? 1 : 0) << code;
                if (garde) { // the label read in the file's own encoding
                    // The code is compared as a std::string because == between two char pointers
                    // would compare addresses. Lookups answer in UTF-8, so "É" is C3 89 whether
                    // the file held C9 or C3 89.
                    EXPECT_EQ(libelle, code == std::string("AAAA001") ? "\xC3\x89" "chographie" : "Seconde \xC3\xA9" "tape");
                }
            }
            DeConnection_CCAM_K4();
        }
    }
}

TEST(ImportNx, FichiersDansLOrdreDeLeursNumerosEtMiseAJour)
{
    fixture::Dossier d;
    FichierFixture complet;
    complet.actes.push_back(ActeFixture{});
    complet.actes[1].code = "AAAA002";
    FichierFixture miseAJour;
    miseAJour.chrono = "00006";
    miseAJour.type = '0';
    miseAJour.date = "20240301";
    miseAJour.actes[0].libelle = "Premier acte revu";
    // A price slot is 3 digits of grid and 6 of price with two decimals: "003009999" is grid 3 at
    // 99,99.
    miseAJour.actes[0].prix = "003009999";
    const std::string c = ecrire(d, "nx-complet.txt", complet.enregistrements());
    const std::string m = ecrire(d, "nx-maj.txt", miseAJour.enregistrements());

    // Given in the wrong order, applied by number: the update wins.
    fixture::Resultat res = importerNx(d, {"--nx", m, "--nx", c});
    ASSERT_EQ(res.statut, 0) << res.erreurs;
    EXPECT_LT(res.sortie.find("nx-complet.txt : n° 5, complet"), res.sortie.find("nx-maj.txt : n° 6, mise à jour"))
        << res.sortie;
    ASSERT_GT(connecter((d.chemin / "SESAM.ini").string()), 0) << derniereErreur();
    EXPECT_EQ(texteActe(LibelleLong_CCAM_K4, "AAAA001"), "Premier acte revu");
    // The update does not contain AAAA002, which therefore keeps what the full file gave it: an
    // update replaces the acts it names and leaves the others.
    EXPECT_EQ(texteActe(LibelleLong_CCAM_K4, "AAAA002"), "Premier acte");
    EXPECT_EQ(prixTexte("AAAA001", "20240101", "3"), "99,99");
    // -10 is the answer when the act has no price for the grid and date asked.
    EXPECT_EQ(prix("AAAA001", "20240101", "0").resultat, -10) << "les prix de l'acte sont ceux de la mise à jour";
    // The version and date of the latest file: "07600" at 94 and its creation date.
    EXPECT_EQ(version(), std::make_pair(std::string("76.00"), std::string("20240301")));
    DeConnection_CCAM_K4();

    // An update needs a full file before it.
    res = importerNx(d, {"--nx", m});
    // The folder still holds the base built above from the full file, and that does not count: the
    // full file must be given in the same run as its update.
    EXPECT_EQ(res.statut, 1);
    EXPECT_NE(res.erreurs.find("fichier de mise à jour (type 0, n° 6) sans fichier complet (type 1) avant lui"),
              std::string::npos)
        << res.erreurs;
}

TEST(ImportNx, ModificateursEnVigueurAujourdhuiEtAssociations)
{
    fixture::Dossier d;
    FichierFixture f;
    // Newest first: one not yet in force, the current one, an ended one.
    f.actes[0].historiques = {{"20990101", "C"}, {"20000101", "AB"}, {"19990101", "Z"}};
    // BBBB001 is added to the file just below and ZZZZ999 is not, so one association can be kept
    // and the other must be left out and counted.
    f.actes[0].associes = {"BBBB001", "ZZZZ999"};
    f.actes.push_back(ActeFixture{});
    f.actes[1].code = "BBBB001";
    f.actes[1].libelle = "Acte associ\xE9"; // records are written in ISO-8859-1
    const fixture::Resultat res = importerNx(d, {"--nx", ecrire(d, "nx.txt", f.enregistrements())});
    ASSERT_EQ(res.statut, 0) << res.erreurs;
    // Three histories of the same two associations make one association each; ZZZZ999 is not in the base.
    EXPECT_NE(res.sortie.find("associations : 1 (1 laissées de côté : acte associé absent de la base)"),
              std::string::npos)
        << res.sortie;

    ASSERT_GT(connecter((d.chemin / "SESAM.ini").string()), 0) << derniereErreur();
    // The lookup takes no date and answers for today: "AB", in force since 20000101, hides the
    // older "Z", and "C" waits for 2099.
    EXPECT_EQ(joindre(modificateurs("AAAA001", 1)), "A|B");
    // No label table: every modifier the file names is listed, without a label.
    Tableau<EnregistrementCCAM3> tous;
    const int32_t nombre = ListeModificateurs_CCAM_K4(&tous.a);
    EXPECT_EQ(joindre(lignes<3>(tous.a, nombre), true), "A=|B=|C=|F=|Z=");
    EXPECT_TRUE(modificateurs("AAAA001", 4).empty());
    EXPECT_EQ(joindre(associations("AAAA001", 1, "20240101"), true), "BBBB001=Acte associé");
    // Associations do take a date. 19990601 falls in the oldest history, which starts on 19990101,
    // and a date before that start has none.
    EXPECT_EQ(joindre(associations("AAAA001", 1, "19990601")), "BBBB001");
    EXPECT_TRUE(associations("AAAA001", 1, "19980101").empty());
    // TB11: grid 3, F, 19.06 flat, coefficient 1.000.
    Tampon date("20240101"), grille("3");
    Tableau<EnregistrementCCAM4> a;
    const int32_t n = GetModificateurMontant_CCAM_K4(date.p(), grille.p(), &a.a);
    const auto l = lignes<4>(a.a, n);
    // ASSERT rather than EXPECT, because the lines below index the first row and would read past
    // an empty result.
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0][0], "F");
    EXPECT_EQ(l[0][2], "19,06");
    // The coefficient 1.000 comes back with two decimals and a comma, like the amounts.
    EXPECT_EQ(l[0][3], "1,00");
    DeConnection_CCAM_K4();
}

// Tables newer than the NX file lose their data only for the acts the file replaces: no act replaced, no warning.
TEST(ImportNx, TablesPlusRecentesSignaleesQuandUnActeEstRemplace)
{
    struct Cas {
        const char *code; // the NX file's only act
        bool avertissement;
    };
    // The tables have a price dated 2025-01-01, later than the file's 20240209. AAAA001 is in
    // both, so that newer price is lost and the warning is due; CCCC001 is merely added and
    // nothing is lost.
    for (const Cas c : {Cas{"AAAA001", true}, Cas{"CCCC001", false}}) {
        SCOPED_TRACE(c.code);
        fixture::Dossier d;
        auto tables = fixture::tablesMinimales(); // AAAA001
        tables["tarifs.tsv"] = "code\tactivite\tphase\tdate_effet\tdate_arrete\tdate_jo\tgrille_0\n"
                               "AAAA001\t1\t0\t2025-01-01\t2024-12-01\t2024-12-02\t10.00\n";
        for (const auto &[nom, contenu] : tables)
            d.ecrire("tables/" + nom, contenu);
        FichierFixture f; // dated 20240209
        f.actes[0].code = c.code;
        const fixture::Resultat res = importerNx(
            d, {"--tables", (d.chemin / "tables").string(), "--nx", ecrire(d, "nx.txt", f.enregistrements())});
        ASSERT_EQ(res.statut, 0) << res.erreurs;
        EXPECT_EQ(res.sortie.find("attention : les tables (dates jusqu'au 20250101) sont plus récentes") !=
                      std::string::npos,
                  c.avertissement)
            << res.sortie;
    }
}

TEST(ImportNx, LibellesDesTablesDeReference)
{
    fixture::Dossier d;
    FichierFixture f;
    // The three types differ in code width, so the label starts at 10 after "ADC", at 8 after the
    // one-letter "F" and at 25 in the tree record. That last type is reported as not read.
    f.tables = {enregistrement("0620101", {{7, "ADC"}, {10, "Actes de chirurgie"}}),
                enregistrement("0830101", {{7, "F"}, {8, "F\xE9ri\xE9"}}),
                enregistrement("0910101", {{7, "000002000001000001"}, {25, "CHAPITRE"}})};
    const fixture::Resultat res = importerNx(d, {"--nx", ecrire(d, "nx.txt", f.enregistrements())});
    ASSERT_EQ(res.statut, 0) << res.erreurs;
    EXPECT_NE(res.sortie.find("arborescence (TB91) non lue"), std::string::npos) << res.sortie;
    ASSERT_GT(connecter((d.chemin / "SESAM.ini").string()), 0) << derniereErreur();
    Tableau<EnregistrementCCAM3> tous;
    const int32_t nombre = ListeModificateurs_CCAM_K4(&tous.a);
    // The act's modifiers A and B are not in the 083 records given here, so they are listed with
    // no label next to F.
    EXPECT_EQ(joindre(lignes<3>(tous.a, nombre), true), "A=|B=|F=Férié");
    Tampon code("AAAA001"), date("20240101");
    Tableau<EnregistrementCCAM3> r;
    const auto l = lignes<3>(r.a, GetCodeRegroupement_CCAM_K4(code.p(), 1, date.p(), &r.a));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0][1], "Actes de chirurgie");
    DeConnection_CCAM_K4();
}

TEST(ImportNx, FusionAvecLesTables)
{
    fixture::Dossier d;
    auto tables = fixture::tablesMinimales(); // AAAA001 "Premier acte" in node 2 (strate 01.00.00.00)
    tables["tarifs.tsv"] = "code\tactivite\tphase\tdate_effet\tdate_arrete\tdate_jo\tgrille_0\n"
                           "AAAA001\t1\t0\t2020-01-01\t2019-12-01\t2019-12-02\t10.00\n";
    for (const auto &[nom, contenu] : tables)
        d.ecrire("tables/" + nom, contenu);
    FichierFixture f;
    f.actes[0].libelle = "Premier acte selon le fichier NX";
    f.actes.push_back(ActeFixture{});
    f.actes[1].code = "CCCC001";
    f.actes[1].libelle = "Acte absent des tables";
    f.actes[1].niveaux = "000001";
    const fixture::Resultat res =
        importerNx(d, {"--tables", (d.chemin / "tables").string(), "--nx", ecrire(d, "nx.txt", f.enregistrements())});
    ASSERT_EQ(res.statut, 0) << res.erreurs;
    // AAAA001 exists in the tables and is replaced, CCCC001 does not and is added: 2 = 1 + 1.
    EXPECT_NE(res.sortie.find("actes des fichiers NX : 2 (1 remplacent ceux des tables, 1 ajoutés)"), std::string::npos)
        << res.sortie;
    EXPECT_EQ(res.sortie.find("attention : les tables"), std::string::npos) << "les tables (2020) sont plus anciennes";

    ASSERT_GT(connecter((d.chemin / "SESAM.ini").string()), 0) << derniereErreur();
    EXPECT_EQ(texteActe(LibelleLong_CCAM_K4, "AAAA001"), "Premier acte selon le fichier NX");
    // The tables' price of 2020 went with the act: the NX grid 0 price holds.
    EXPECT_EQ(prixTexte("AAAA001", "20210101", "0"), "500,00");
    // The new act goes to the node of its levels, after the tables' acts.
    EXPECT_EQ(joindre(enfants(NoeudCode_CCAM_K4, "2")), "AAAA001|CCCC001");
    DeConnection_CCAM_K4();
}

TEST(ImportNx, EncodagesDetectesEtLargeurEnCaracteres)
{
    FichierFixture f;
    // Five accented letters take one byte each here and two in UTF-8, so this record is 128 bytes
    // in one copy and 133 in the other. Both must pass the width check, which therefore has to
    // count characters.
    f.actes[0].libelle = "Ex\xE9r\xE8se \xE0 c\xF4t\xE9"; // ISO-8859-1
    const Enregistrements r = f.enregistrements();
    struct Cas {
        bool utf8;
        const char *bom; // a re-encoded copy saved by an editor that marks UTF-8
        const char *encodage;
    };
    for (const Cas c : {Cas{false, "", "ISO-8859-1"}, Cas{true, "", "UTF-8"}, Cas{true, "\xEF\xBB\xBF", "UTF-8"}}) {
        SCOPED_TRACE(std::string(c.encodage) + (*c.bom ? " avec BOM" : ""));
        fixture::Dossier d;
        // The mark comes before the header's first character; unless it is removed, the file would
        // no longer start with a 000 record.
        d.ecrire("nx.txt", c.bom + texte(r, c.utf8));
        const std::string chemin = (d.chemin / "nx.txt").string();
        const fixture::Resultat res = importerNx(d, {"--nx", chemin});
        ASSERT_EQ(res.statut, 0) << res.erreurs;
        EXPECT_NE(res.sortie.find(std::string(", ") + c.encodage + ", 14 enregistrements"), std::string::npos)
            << res.sortie;
        ASSERT_GT(connecter((d.chemin / "SESAM.ini").string()), 0) << derniereErreur();
        EXPECT_EQ(texteActe(LibelleLong_CCAM_K4, "AAAA001"), "Exérèse à côté");
        DeConnection_CCAM_K4();
    }
    fixture::Dossier d;
    const fixture::Resultat res = importerNx(d, {"--nx", ecrire(d, "nx.txt", FichierFixture{}.enregistrements())});
    // With no byte above 7F the two encodings cannot be told apart, so the file is reported as
    // ASCII.
    EXPECT_NE(res.sortie.find(", ASCII, 14 enregistrements"), std::string::npos) << res.sortie;
}

TEST(ImportNx, UnLecteurPendantUneReimportationVoitLAncienneOuLaNouvelleBase)
{
    fixture::Dossier d;
    ASSERT_EQ(importerNx(d, {"--nx", ecrire(d, "nx.txt", FichierFixture{}.enregistrements())}).statut, 0);
    ASSERT_GT(connecter((d.chemin / "SESAM.ini").string()), 0) << derniereErreur();
    EXPECT_EQ(texteActe(LibelleLong_CCAM_K4, "AAAA001"), "Premier acte");

    FichierFixture f;
    f.actes[0].libelle = "Acte renomm\xE9";
    f.actes[0].prix = "003011111";
    // The connection opened above is deliberately still open: a reader must not make the import
    // fail.
    ASSERT_EQ(importerNx(d, {"--nx", ecrire(d, "nx.txt", f.enregistrements())}).statut, 0);
    // The open connection still reads the old file, label and price alike.
    EXPECT_EQ(texteActe(LibelleLong_CCAM_K4, "AAAA001"), "Premier acte");
    EXPECT_EQ(prixTexte("AAAA001", "20240101", "3"), "123,45");
    DeConnection_CCAM_K4();

    // The new base becomes visible on a new connection. Label and price are both checked again,
    // because a mix of old and new values would be as wrong as stale ones.
    ASSERT_GT(connecter((d.chemin / "SESAM.ini").string()), 0) << derniereErreur();
    EXPECT_EQ(texteActe(LibelleLong_CCAM_K4, "AAAA001"), "Acte renommé");
    EXPECT_EQ(prixTexte("AAAA001", "20240101", "3"), "111,11");
    DeConnection_CCAM_K4();
}

} // namespace

// The two real NX excerpts, over the real tables and alone. Every expected
// value below was read by hand from the excerpts (ISO-8859-1 one read after
// `iconv -f latin1 -t utf-8`), never from the importer: a record's fields are
// at fixed offsets after its 7-character prefix, e.g. `grep -n '^3200101'`
// then `cut -c8-16` for the first grid/price slot of a 320 record.
#include "NxFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

using namespace moteur;
using namespace nxfixture;
namespace fs = std::filesystem;

namespace {

fs::path extrait() { return dossierDonnees() / "nx" / "CCAM_NX_v7500_extrait.txt"; }
fs::path quatreActes() { return dossierDonnees() / "nx" / "CCAM_NX_quatre_actes.txt"; }

bool donnees()
{
    return fs::exists(extrait()) && fs::exists(quatreActes()) && fs::exists(dossierDonnees() / "ccam" / "actes.tsv");
}

#define SAUTER_SANS_DONNEES()                                                                                          \
    if (!donnees())                                                                                                    \
    GTEST_SKIP() << "données CCAM réelles absentes (" << dossierDonnees() << ") : test sauté"

class NxReel : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!donnees())
            return;
        dossier_ = new fixture::Dossier;
        resultat_ = importerNx(*dossier_, {"--tables", (dossierDonnees() / "ccam").string(), "--nx", extrait().string(),
                                         "--nx", quatreActes().string(), "--partial"});
    }
    static void TearDownTestSuite()
    {
        delete dossier_;
        dossier_ = nullptr;
    }
    void SetUp() override
    {
        if (!donnees())
            return;
        ASSERT_EQ(resultat_.statut, 0) << resultat_.erreurs;
        ASSERT_GT(connecter((dossier_->chemin / "SESAM.ini").string()), 0) << derniereErreur();
    }
    void TearDown() override { DeConnection_CCAM_K4(); }

    static fixture::Dossier *dossier_;
    static fixture::Resultat resultat_;
};

fixture::Dossier *NxReel::dossier_ = nullptr;
fixture::Resultat NxReel::resultat_;

TEST_F(NxReel, LibellesNotesActivitesEtType)
{
    SAUTER_SANS_DONNEES();
    // 101-01 at 20 (70 characters), 101-50 at 7 over séquences 01, 02...
    EXPECT_EQ(texteActe(Libelle_CCAM_K4, "AAFA001"), "exérèse T. intraparench cervelet craniot.");
    EXPECT_EQ(texteActe(LibelleLong_CCAM_K4, "AAFA001"),
              "Exérèse de tumeur intraparenchymateuse du cervelet, par craniotomie");
    // 1015001 "... papillomavirus humains oncogèn" + 1015002 "es [test HPV ...": joined without a space.
    EXPECT_EQ(texteActe(LibelleLong_CCAM_K4, "ZZQX628"),
              "Test de détection de l'acide ribonucléique ou désoxyribonucléique des papillomavirus humains "
              "oncogènes [test HPV à ARNm ou test HPV à ADN] pour dépistage individuel");
    // From the UTF-8 file.
    EXPECT_EQ(texteActe(Libelle_CCAM_K4, "AAFA007"), "excision 1zone épileptogène craniot.");

    // 101-52: type 09, then type 17 over séquences 01-02 ("le nom" + "bre d'actes"), then
    // type 17 again over 01-03 with a "¶" line break.
    const std::string note = texteActe(Note_CCAM_K4, "YYYY062");
    EXPECT_EQ(note.rfind("Figure sous les libellés des actes de chirurgie cardiaque auxquels il peut-être affecté\n\n", 0),
              0u)
        << note;
    EXPECT_NE(note.find("quel que soit le nombre d'actes de chirurgie cardiaque réalisés.\n\n"), std::string::npos) << note;
    EXPECT_NE(note.find("pendant la durée des anastomoses vasculaires pour les pontages à coeur battant\n- disponibilité "
                        "exclusive pour l'intervention concernée au sein de l'unité de chirurgie cardiaque"),
              std::string::npos)
        << note;

    // 201 records: AAFA001 has activities 1 and 4, ZZQX628 only 1; every 301 is phase 0.
    EXPECT_EQ(texteActe(Activite_CCAM_K4, "AAFA001"), "1|4");
    EXPECT_EQ(texteActe(Activite_CCAM_K4, "ZZQX628"), "1");
    EXPECT_EQ(texteActe(Phase_CCAM_K4, "AAFA001"), "0");

    // YYYY061: 101-01 type 2, end date 20090528 (an ended act keeps its lookups).
    Tampon c("YYYY061");
    Sortie libelle;
    int32_t type = -1;
    Type_CCAM_K4(c.p(), &type, &libelle.s);
    EXPECT_EQ(libelle.texte(), "Acte complémentaire");
    int32_t r = -1;
    texteActe(ArborescenceCode_CCAM_K4, "YYYY061", &r);
    EXPECT_EQ(r, 0) << "un acte terminé n'a pas de place dans l'arborescence";
}

TEST_F(NxReel, PrixDeChaqueGrilleEtDate)
{
    SAUTER_SANS_DONNEES();
    // (act, activity, date asked, grid, price): the 310 record's effect date, then its 320 slots
    // (3 digits of grid, 6 of price with 2 decimals).
    struct Cas {
        const char *code;
        int32_t activite;
        const char *date, *grille, *attendu;
    };
    const std::vector<Cas> cas = {
        {"AAFA001", 1, "20050401", "0", "563,69"}, // 310 of 20050325, slot "000056369"
        {"AAFA001", 1, "20060101", "0", "563,69"}, // 20050901
        {"AAFA001", 1, "20071001", "0", "582,41"}, // 20070912
        {"AAFA001", 1, "20140101", "0", "594,89"}, // 20130701
        {"AAFA001", 1, "20160101", "1", "647,32"}, // 20150101: "001064732 002059489"
        {"AAFA001", 1, "20160101", "2", "594,89"},
        {"AAFA001", 1, "20230101", "3", "647,32"}, // 20220401: "003064732 004059489 ..."
        {"AAFA001", 1, "20230101", "4", "594,89"},
        {"AAFA001", 1, "20230101", "16", "647,32"}, // second 320 of that date: "016064732"
        // The tables price 2025-01-01 at 661,01; the NX file replaces the act's prices.
        {"AAFA001", 1, "20250601", "3", "647,32"},
        {"AAFA001", 4, "20060101", "0", "422,12"},
        {"AAFA001", 4, "20230101", "3", "520,24"},
        {"ZZQX628", 1, "20200501", "3", "27,00"},  // 20200401: "003002700"
        {"ZZQX628", 1, "20221001", "3", "24,30"},  // 20220401
        {"ZZQX628", 1, "20230501", "15", "20,00"}, // 20230401, last slot of the first 320
        {"YYYY061", 1, "20080101", "0", "53,60"},  // 20070516: "000005360"
    };
    for (const Cas &c : cas)
        EXPECT_EQ(prixTexte(c.code, c.date, c.grille, c.activite), c.attendu)
            << c.code << " activité " << c.activite << " au " << c.date << " grille " << c.grille;

    // The 2022 history has no grid 0, and nothing was priced before the first effect date.
    EXPECT_EQ(prix("AAFA001", "20230101", "0").resultat, -10);
    EXPECT_EQ(prix("AAFA001", "20050301", "0").resultat, -10);
}

TEST_F(NxReel, ModificateursAssociationsEtRegroupements)
{
    SAUTER_SANS_DONNEES();
    // The newest 210 record of each activity (20220401, in force today): "FJKOPSTU" and "AFOPSU".
    EXPECT_EQ(joindre(modificateurs("AAFA001", 1)), "F|J|K|O|P|S|T|U");
    EXPECT_EQ(joindre(modificateurs("AAFA001", 4)), "A|F|O|P|S|U");
    // Labels from the tables' modificateurs.tsv.
    EXPECT_EQ(modificateurs("AAFA001", 1)[0][1], "Actes en urgence dimanche ou jour ferie");
    // ZZQX628's 210 records list no modifier.
    EXPECT_TRUE(modificateurs("ZZQX628", 1).empty());

    // The 220 records after each 210: "ACQP002 1 EAMA001 1 EAMA002 1 YYYY189 1 ZZHA001 1" from 20050901,
    // without ACQP002 in the first history (20050325).
    EXPECT_EQ(joindre(associations("AAFA001", 1, "20240101")), "ACQP002|EAMA001|EAMA002|YYYY189|ZZHA001");
    EXPECT_EQ(joindre(associations("AAFA001", 1, "20050401")), "EAMA001|EAMA002|YYYY189|ZZHA001");
    EXPECT_EQ(joindre(associations("AAFA001", 4, "20240101")), "ACQP002|EAMA001|EAMA002|GELE001|YYYY041|ZZHA001");
    EXPECT_EQ(associations("AAFA001", 1, "20050301").size(), 0u) << "avant le premier historique";
    // Code and long label of the associated act.
    EXPECT_EQ(associations("AAFA001", 1, "20240101")[1][1], texteActe(LibelleLong_CCAM_K4, "EAMA001"));

    // CODE_REGR at 63 of every 210: ADC for activity 1, ADA for 4, ATM for ZZQX628.
    EXPECT_EQ(regroupement("AAFA001", 1, "20240101"), "ADC");
    EXPECT_EQ(regroupement("AAFA001", 4, "20240101"), "ADA");
    EXPECT_EQ(regroupement("ZZQX628", 1, "20230501"), "ATM");
}

TEST_F(NxReel, VersionBilanEtArborescenceDesTables)
{
    SAUTER_SANS_DONNEES();
    // Header: "07500" at 94, creation date 20240209 at 52.
    EXPECT_EQ(version(), std::make_pair(std::string("75.00"), std::string("20240209")));
    const std::string &s = resultat_.sortie;
    EXPECT_NE(s.find("CCAM_NX_v7500_extrait.txt : n° 86, complet, version 75.00 du 20240209, ISO-8859-1, 1284 "
                     "enregistrements, 7 actes"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("CCAM_NX_quatre_actes.txt : n° 86, complet, version 75.00 du 20240209, UTF-8, 447 enregistrements, "
                     "4 actes"),
              std::string::npos)
        << s;
    // AAFA007 is in both files: one act. 7 + 4 - 1 = 10, all of them in the tables.
    EXPECT_NE(s.find("actes des fichiers NX : 10 (10 remplacent ceux des tables, 0 ajoutés)"), std::string::npos) << s;
    EXPECT_NE(s.find("attention : les tables"), std::string::npos) << s;
    EXPECT_NE(s.find("plus récentes que le fichier NX du 20240209"), std::string::npos) << s;

    // An act of the tables keeps its place in their tree (AAFA001 in node 44, 01.02.02.01).
    const std::string chemin = texteActe(ArborescenceCode_CCAM_K4, "AAFA001");
    EXPECT_EQ(chemin.rfind("44|", 0), 0u) << chemin;
    EXPECT_NE(joindre(enfants(NoeudCode_CCAM_K4, "44")).find("AAFA001"), std::string::npos);
}

// The table set was derived from the same files by others: wherever both price an act,
// activity, phase 0, effect date and grid, the amounts agree. Every price cell of the
// excerpts' acts in tarifs.tsv is tried against a database built from the NX files alone.
TEST(NxReelSeul, PrixEgauxAuxTablesLaOuLesDeuxSourcesPrixentUneGrille)
{
    if (!donnees())
        GTEST_SKIP() << "données CCAM réelles absentes (" << dossierDonnees() << ") : test sauté";
    fixture::Dossier d;
    const fixture::Resultat r = importerNx(d, {"--nx", extrait().string(), "--nx", quatreActes().string(), "--partial"});
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    ASSERT_GT(connecter((d.chemin / "SESAM.ini").string()), 0) << derniereErreur();

    const std::set<std::string> actes = {"AAFA001", "AAFA002", "AAFA003", "AAFA004", "AAFA005",
                                         "AAFA006", "AAFA007", "YYYY061", "YYYY062", "ZZQX628"};
    std::ifstream tarifs(dossierDonnees() / "ccam" / "tarifs.tsv");
    std::string ligne;
    std::getline(tarifs, ligne); // code activite phase date_effet date_arrete date_jo grille_0 ... grille_19
    int comparees = 0, differentes = 0;
    while (std::getline(tarifs, ligne)) {
        std::vector<std::string> c;
        for (std::size_t debut = 0;;) {
            const std::size_t tab = ligne.find('\t', debut);
            c.push_back(ligne.substr(debut, tab - debut));
            if (tab == std::string::npos)
                break;
            debut = tab + 1;
        }
        if (!actes.count(c[0]) || c[2] != "0")
            continue;
        const std::string date = c[3].substr(0, 4) + c[3].substr(5, 2) + c[3].substr(8, 2);
        for (std::size_t g = 0; g + 6 < c.size(); ++g) {
            if (c[g + 6].empty())
                continue;
            const Prix p = prix(c[0], date, std::to_string(g), std::stoi(c[1]));
            // Only where the NX file has a row of that very date pricing that grid.
            if (p.resultat <= 0 || p.lignes[0][1] != date)
                continue;
            std::string attendu = c[g + 6];
            std::replace(attendu.begin(), attendu.end(), '.', ',');
            ++comparees;
            if (p.lignes[0][0] != attendu) {
                ++differentes;
                ADD_FAILURE() << c[0] << " activité " << c[1] << " au " << date << " grille " << g << " : NX "
                              << p.lignes[0][0] << ", tables " << attendu;
            }
        }
    }
    DeConnection_CCAM_K4();
    std::cout << comparees << " cases comparées\n";
    EXPECT_GT(comparees, 300) << "trop peu de cases comparées pour que l'accord dise quelque chose";
    EXPECT_EQ(differentes, 0);
}

TEST(NxReelSeul, SansTablesNiArborescenceEtAvecVersionDonnee)
{
    if (!donnees())
        GTEST_SKIP() << "données CCAM réelles absentes (" << dossierDonnees() << ") : test sauté";
    fixture::Dossier d;
    const fixture::Resultat r = importerNx(d, {"--nx", extrait().string(), "--partial", "--version", "Essai", "--date",
                                             "20240301"});
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_NE(r.sortie.find("sans arborescence"), std::string::npos) << r.sortie;
    // Every associated act is missing from a database of 7 acts: none is answered, all are counted.
    EXPECT_NE(r.sortie.find("associations : 0 ("), std::string::npos) << r.sortie;
    EXPECT_EQ(r.sortie.find("(0 laissées de côté"), std::string::npos) << r.sortie;

    ASSERT_GT(connecter((d.chemin / "SESAM.ini").string()), 0) << derniereErreur();
    EXPECT_EQ(version(), std::make_pair(std::string("Essai"), std::string("20240301")));
    EXPECT_EQ(texteActe(LibelleLong_CCAM_K4, "AAFA003"), "Exérèse de lésion du tronc cérébral, par craniotomie");
    // AAFA003's 20220401 history: "003094793 004081314".
    EXPECT_EQ(prixTexte("AAFA003", "20230101", "3"), "947,93");
    EXPECT_EQ(prixTexte("AAFA003", "20230101", "4"), "813,14");
    EXPECT_TRUE(enfants(ArbreNoeudCode_CCAM_K4, "1").empty());
    EXPECT_TRUE(associations("AAFA001", 1, "20240101").empty());
    // Without the tables' labels the modifiers still answer their codes.
    EXPECT_EQ(joindre(modificateurs("AAFA001", 4)), "A|F|O|P|S|U");
    DeConnection_CCAM_K4();

    // The excerpt keeps the full file's trailer: refused without --partial, at its last record.
    fixture::Dossier d2;
    const fixture::Resultat refus = importerNx(d2, {"--nx", extrait().string()});
    EXPECT_EQ(refus.statut, 1);
    EXPECT_NE(refus.erreurs.find(extrait().string() + ":1284: fin de fichier : 882069 annoncés dans le champ "
                                                       "NOMBRE_TOTAL_ENREGISTREMENTS, 1284 lus"),
              std::string::npos)
        << refus.erreurs;
    EXPECT_FALSE(fs::exists(d2.chemin / "ccam.db"));
}

} // namespace

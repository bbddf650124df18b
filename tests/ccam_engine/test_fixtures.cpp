// The engine on small table sets built for one behaviour each.
#include "Fixture.h"
#include "Verifications.h"

#include <gtest/gtest.h>

using namespace moteur;

namespace {

const std::string kEnteteActes = "code\tlibelle_court\tlibelle_long\ttype_acte\tcompatibilite_sexe\tdate_debut\tdate_fin\n";

// Gives one row in the column order of kEntectes' seven fields: type and sex are 0, and the tab
// before the newline leaves date_fin empty, so the act has no end.
std::string acte(const std::string &code, const std::string &libelle, const std::string &court = "c")
{
    return code + "\t" + court + "\t" + libelle + "\t0\t0\t2005-03-01\t\n";
}

// TearDown runs even when an ASSERT has stopped the test, and before the dossier member is
// destroyed, so the engine lets go of the database while its folder object still exists.
class Fixtures : public ::testing::Test {
protected:
    void TearDown() override { DeConnection_CCAM_K4(); }
    // Imports the tables, then connects the engine to the result through SESAM.ini. It returns
    // void because the ASSERT macros require it.
    void construire(std::map<std::string, std::string> tables)
    {
        const fixture::Resultat r = fixture::construire(dossier, tables);
        ASSERT_EQ(r.statut, 0) << r.erreurs;
        ASSERT_GT(connecter((dossier.chemin / "SESAM.ini").string()), 0) << derniereErreur();
    }
    fixture::Dossier dossier;
};

TEST_F(Fixtures, UnePageNeSeTerminePasDansUneSuiteDeLibellesEgaux)
{
    // Five "Acte a", then twelve acts whose labels fold to one text, then three more.
    auto tables = fixture::tablesMinimales();
    // Both tables are built together, since each act needs a placement row. The twenty acts get
    // codes AAAA001 to AAAA020 and ranks 1 to 20, all under node 000002.
    std::string actes = kEnteteActes, places = "code\tnoeud\trang\n";
    const std::vector<std::string> libelles = {"Acte répété", "ACTE REPETE", "acte répété", "Acte Répété"};
    int n = 0;
    const auto ajouter = [&](const std::string &libelle) {
        char code[16];
        std::snprintf(code, sizeof code, "AAAA%03d", ++n % 1000);
        actes += acte(code, libelle);
        places += std::string(code) + "\t000002\t" + std::to_string(n) + "\n";
    };
    for (int i = 0; i < 5; ++i)
        ajouter("Acte a");
    // The index modulo 4 cycles through the spellings, so each is used three times and
    // neighbouring labels differ in case or accents.
    for (int i = 0; i < 12; ++i)
        ajouter(libelles[i % libelles.size()]);
    for (int i = 0; i < 3; ++i)
        ajouter("Acte suivant");
    tables["actes.tsv"] = actes;
    tables["actes_arborescence.tsv"] = places;
    construire(tables);
    const reference::Tables ref = reference::charger(dossier.chemin / "tables");
    // The first page takes the whole run (5 + 12), the second the rest.
    EXPECT_EQ(verifications::pages(ref, "ACTE"), (std::vector<std::size_t>{17, 3}));
    // A page that ends just before a run is not extended.
    EXPECT_EQ(parPas("ACTE", "", 5).size(), 5u);
    // The start label is exclusive: the five "Acte a" are passed over. A limit of 9 then falls
    // inside the run of twelve, so the page grows to 12.
    EXPECT_EQ(parPas("ACTE", "Acte a", 9).size(), 12u);
    // Here the limit exceeds what is left, 12 + 3 acts, and the page stops at 15.
    EXPECT_EQ(parPas("ACTE", "Acte a", 20).size(), 15u);
}

TEST_F(Fixtures, BaseSansTarifsNiRegroupements)
{
    construire(fixture::tablesMinimales());
    const Prix p = prix("AAAA001", "20250101", "1");
    // -3 means that the database holds no tariff at all. The next test gets -10 when tariffs exist
    // but none answers the request.
    EXPECT_EQ(p.resultat, -3);
    EXPECT_EQ(p.taille, 0u);
    EXPECT_EQ(derniereErreur(), "La base CCAM ne contient aucun tarif : " + (dossier.chemin / "ccam.db").string());
    Tampon code("AAAA001"), date("20250101");
    Tableau<EnregistrementCCAM3> a;
    // The call fails with the same code, yet the structure it hands back must still be readable,
    // with a count of 0.
    EXPECT_EQ(GetCodeRegroupement_CCAM_K4(code.p(), 1, date.p(), &a.a), -3);
    EXPECT_EQ(a.a->count, 0u);
    // An act the data gives no activity or phase for passes the default filters.
    EXPECT_EQ(texteActe(Activite_CCAM_K4, "AAAA001"), "1");
    EXPECT_EQ(texteActe(Phase_CCAM_K4, "AAAA001"), "0");
    Filtres f;
    f.activites = "1|2|3";
    f.phases = "0";
    EXPECT_EQ(parPas("PREMIER", "", 9, f).size(), 1u);
}

TEST_F(Fixtures, PrixNulEtActeSansPrixDansUneBaseTarifee)
{
    auto tables = fixture::tablesMinimales();
    tables["actes.tsv"] = kEnteteActes + acte("AAAA001", "Premier acte") + acte("AAAA002", "Second acte", "");
    tables["actes_arborescence.tsv"] = "code\tnoeud\trang\nAAAA001\t000002\t0\nAAAA002\t000002\t1\n";
    // The row has 0.00 for grid 0 and an empty cell for grid 1: a price of zero must stay distinct
    // from no price.
    tables["tarifs.tsv"] = "code\tactivite\tphase\tdate_effet\tdate_arrete\tdate_jo\tgrille_0\tgrille_1\n"
                           "AAAA001\t1\t0\t2020-01-01\t2019-12-01\t2019-12-02\t0.00\t\n";
    construire(tables);
    const Prix nul = prix("AAAA001", "20250101", "0");
    EXPECT_EQ(nul.resultat, 1);
    // ASSERT, because the next checks index the first row.
    ASSERT_EQ(nul.lignes.size(), 1u);
    EXPECT_EQ(nul.lignes[0][0], "0,00");
    EXPECT_EQ(nul.lignes[0][1], "20200101");
    // Two ways to have no price: AAAA001 has a row with grid 1 empty, AAAA002 has no row at all.
    EXPECT_EQ(prix("AAAA001", "20250101", "1").resultat, -10);
    EXPECT_EQ(prix("AAAA002", "20250101", "0").resultat, -10);
    // An empty short label gives the long one.
    EXPECT_EQ(texteActe(Libelle_CCAM_K4, "AAAA002"), "Second acte");
}

} // namespace

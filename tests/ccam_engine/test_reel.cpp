// The engine on the whole real CCAM (skipped where the data folder is absent).
#include "Verifications.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

using namespace moteur;

namespace {

class Reel : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        present = std::filesystem::exists(dossierDonnees() / "ccam" / "actes.tsv") &&
                  std::filesystem::exists(dossierBuild() / "real" / "ccam.db");
        if (present) {
            tables = reference::charger(dossierDonnees() / "ccam");
            vocabulaire = reference::lireVocabulaire(dossierSource() / "ccam_engine" / "vocabulaire.txt");
        }
    }
    void SetUp() override
    {
        if (!present)
            GTEST_SKIP() << "données CCAM réelles absentes (" << (dossierDonnees() / "ccam") << " ou "
                         << (dossierBuild() / "real" / "ccam.db") << ") : test sauté";
        ASSERT_GT(connecter(iniReel()), 0) << derniereErreur();
    }
    void TearDown() override { DeConnection_CCAM_K4(); }
    static bool present;
    static reference::Tables tables;
    static reference::Vocabulaire vocabulaire;
};
bool Reel::present = false;
reference::Tables Reel::tables;
reference::Vocabulaire Reel::vocabulaire;

TEST_F(Reel, ArbreParcouruCommeLeDialogue)
{
    EXPECT_EQ(enfants(ArbreNoeudCode_CCAM_K4, "1").size(), 19u);
    verifications::arbre(tables);
}

TEST_F(Reel, ActesDesTroisNoeudsMixtesAtteignables)
{
    for (const auto &[noeud, actes] : std::vector<std::pair<std::string, std::size_t>>{
             {"1659", 11}, {"1663", 6}, {"1666", 3}}) {
        SCOPED_TRACE(noeud);
        const Lignes<3> fils = enfants(ArbreNoeudCode_CCAM_K4, noeud);
        ASSERT_FALSE(fils.empty());
        EXPECT_EQ(fils.back()[0], "100" + noeud);
        EXPECT_EQ(enfants(NoeudCode_CCAM_K4, fils.back()[0]).size(), actes);
        EXPECT_TRUE(enfants(ArbreNoeudCode_CCAM_K4, fils.back()[0]).empty());
    }
}

TEST_F(Reel, PasAPasSurUnPrefixeFrequent)
{
    const std::vector<std::size_t> tailles = verifications::pages(tables, "ECHOGRAPHIE");
    ASSERT_EQ(tailles.size(), 12u); // 103 acts
    for (std::size_t i = 0; i + 1 < tailles.size(); ++i)
        EXPECT_EQ(tailles[i], 9u);
    verifications::pages(tables, "EXERESE DE L");
    verifications::pages(tables, "r");
}

// A label holding runs of spaces is reached by its text typed with single spaces.
TEST_F(Reel, PasAPasLibellesAEspacesRepetes)
{
    std::size_t vus = 0;
    for (const reference::Acte &a : tables.actes) {
        if (!a.actif || a.libelleLong.find("  ") == std::string::npos)
            continue;
        std::string simple = a.libelleLong;
        for (std::size_t p; (p = simple.find("  ")) != std::string::npos;)
            simple.erase(p, 1);
        ++vus;
        EXPECT_TRUE(verifications::codes(parPas(reference::plier(simple), "", 9)).count(a.code)) << simple;
    }
    EXPECT_GT(vus, 100u);
}

// Every act the prefix rule finds is still found, and comes before the acts
// found only through a root, the vocabulary or a near word.
TEST_F(Reel, LexicalCommeLaReference)
{
    const std::vector<std::vector<std::string>> cas = {
        {"echo"}, {"ÉCHOGRAPHIE", "doppler"}, {"coeur"}, {"cœur"}, {"artère", "fémor", "PONTAGE"}, {"l'oeil"},
        {"radio", "thorax"}, {"biopsie", "foie"}, {"Exérèse", "craniotomie", "tumeur"}, {"2"}, {"µ"}, {"artères"},
        {"scanner"}, {"rénale"},
    };
    for (const auto &termes : cas) {
        const std::string t1 = termes[0], t2 = termes.size() > 1 ? termes[1] : "", t3 = termes.size() > 2 ? termes[2] : "";
        SCOPED_TRACE(t1 + " / " + t2 + " / " + t3);
        // "l" is left out; "infrarénale" is also split into "infra" and "rénale".
        verifications::lexicalCommeLePrefixe(tables, termes, lexico(t1, t2, t3), vocabulaire,
                                             t1 != "l'oeil" && t1 != "rénale");
    }
    EXPECT_GT(lexico("coeur").size(), 40u);
}

// Score of a table of everyday queries, each with the acts it means (read
// from the labels): how many find one of them in the first 9 rows, in all
// and per class; the queries that miss, for the tuned table only.
struct Score {
    std::size_t requetes = 0, trouvees = 0;
    std::map<std::string, std::pair<std::size_t, std::size_t>> parClasse;
    std::string manquees;
};

Score mesurer(const std::string &nom, const std::set<std::string> &actifs)
{
    Score s;
    std::ifstream f(dossierSource() / "tests" / "ccam_engine" / nom);
    EXPECT_TRUE(f) << "table des requêtes absente : " << nom;
    std::string ligne;
    while (std::getline(f, ligne)) {
        if (ligne.empty() || ligne[0] == '#')
            continue;
        const std::size_t t1 = ligne.find('\t'), t2 = ligne.find('\t', t1 + 1);
        EXPECT_NE(t2, std::string::npos) << ligne;
        if (t2 == std::string::npos)
            continue;
        const std::string classe = ligne.substr(0, t1), requete = ligne.substr(t1 + 1, t2 - t1 - 1);
        std::set<std::string> voulus;
        std::istringstream codes(ligne.substr(t2 + 1));
        for (std::string c; codes >> c;) {
            EXPECT_TRUE(actifs.count(c)) << nom << " : un code n'est pas un acte en vigueur";
            voulus.insert(c);
        }
        EXPECT_FALSE(voulus.empty()) << nom << " : une ligne sans code";
        const Lignes<3> trouves = lexico(requete);
        bool vu = false;
        for (std::size_t i = 0; i < trouves.size() && i < 9; ++i)
            vu = vu || voulus.count(sansBlancs(trouves[i][0]));
        ++s.requetes;
        s.trouvees += vu;
        ++s.parClasse[classe].first;
        s.parClasse[classe].second += vu;
        if (!vu)
            s.manquees += "  « " + requete + " » (" + std::to_string(trouves.size()) + " actes)\n";
    }
    return s;
}

void afficher(const char *titre, const Score &s)
{
    std::cout << titre << " : " << s.trouvees << " sur " << s.requetes << " trouvent un acte voulu dans les 9 premiers\n";
    for (const auto &[classe, n] : s.parClasse)
        std::cout << "  " << classe << " : " << n.second << " sur " << n.first << "\n";
}

// The tuned table fails under 90 %; the held-out one, which nobody tunes on,
// prints its score and never its misses.
TEST_F(Reel, RequetesQuotidiennes)
{
    std::set<std::string> actifs;
    for (const reference::Acte &a : tables.actes)
        if (a.actif)
            actifs.insert(a.code);
    const Score reglee = mesurer("requetes_quotidiennes.tsv", actifs);
    afficher("Requêtes quotidiennes", reglee);
    std::cout << "Manquées :\n" << reglee.manquees;
    const Score reservee = mesurer("requetes_reservees.tsv", actifs);
    afficher("Requêtes réservées", reservee);
    EXPECT_GE(reglee.requetes, 400u);
    EXPECT_GE(reservee.requetes, 100u);
    // Floor: 90 % of the tuned queries.
    EXPECT_GE(reglee.trouvees * 10, reglee.requetes * 9) << reglee.manquees;
}

// Every word of every term of the vocabulary begins a word of some long
// label in force: a term that does not can find nothing.
TEST_F(Reel, VocabulaireCommenceDesMotsDeLibelles)
{
    std::set<QString> motsLibelles;
    for (const reference::Acte &a : tables.actes)
        if (a.actif)
            for (const QString &m : reference::mots(QString::fromStdString(a.libelleLong)))
                motsLibelles.insert(m);
    std::ifstream f(dossierSource() / "ccam_engine" / "vocabulaire.txt");
    ASSERT_TRUE(f);
    std::string ligne, echecs;
    std::size_t termes = 0;
    for (int numero = 1; std::getline(f, ligne); ++numero) {
        const std::size_t egal = ligne.find('=');
        if (ligne.empty() || ligne[0] == '#' || egal == std::string::npos)
            continue;
        for (const QString &terme : QString::fromStdString(ligne.substr(egal + 1)).split(QLatin1Char('|'))) {
            ++termes;
            for (const QString &m : reference::mots(terme)) {
                const auto it = motsLibelles.lower_bound(m);
                if (it == motsLibelles.end() || !it->startsWith(m))
                    echecs += "  vocabulaire.txt:" + std::to_string(numero) + ": « " + m.toStdString() + " » (" +
                              terme.trimmed().toStdString() + ")\n";
            }
        }
    }
    EXPECT_GT(termes, 2000u);
    EXPECT_TRUE(echecs.empty()) << "mots qui ne commencent aucun mot de libellé :\n" << echecs;
}

TEST_F(Reel, PrixDatesEtPhases)
{
    EXPECT_EQ(prix("AAFA001", "20241231", "3").lignes, (Lignes<2>{{"647,32", "20220401"}}));
    EXPECT_EQ(prix("AAFA001", "20250101", "3").lignes, (Lignes<2>{{"661,01", "20250101"}}));
    EXPECT_EQ(prix("AAFA001", "20250101", "7").resultat, -10);
    EXPECT_EQ(prix("FERP001", "20250101", "3").lignes[0][0], "0,00");
    EXPECT_EQ(prix("AAFA001", "20250101", "0").resultat, -10);
}

// Every row of the action dictionary is reachable in the picker's tree under
// its nature, type and grouped action, and the node names the row's letter:
// the letter the synthesis search then sends is the one the data gives.
TEST_F(Reel, LettreDActionDeChaqueLigneDuDictionnaire)
{
    using Entree = std::array<std::string, 5>; // nature, type, grouped action, term, letter
    std::set<Entree> attendues;
    for (const auto &l : reference::lire(dossierDonnees() / "ccam" / "dico_action.tsv")) {
        attendues.insert({l[1], l[2], l[3], "", l[0]});
        if (!l[5].empty())
            attendues.insert({l[1], l[2], l[3], l[5], l[0]});
    }
    std::set<Entree> vues;
    for (const auto &nature : enfants(DicoAction_CCAM_K4, "")) {
        EXPECT_EQ(texteActe(ActionARendre_CCAM_K4, nature[0]), "") << nature[1];
        // Under a nature: its types, or its grouped actions when the data gives no type.
        std::vector<std::pair<std::string, std::array<std::string, 3>>> groupees; // type, grouped node
        for (const auto &f : enfants(DicoAction_CCAM_K4, nature[0])) {
            if (!texteActe(ActionARendre_CCAM_K4, f[0]).empty()) {
                groupees.push_back({"", f});
                continue;
            }
            for (const auto &g : enfants(DicoAction_CCAM_K4, f[0]))
                groupees.push_back({f[1], g});
        }
        for (const auto &[type, g] : groupees) {
            const std::string lettre = texteActe(ActionARendre_CCAM_K4, g[0]);
            vues.insert({nature[1], type, g[1], "", lettre});
            for (const auto &terme : enfants(DicoAction_CCAM_K4, g[0]))
                vues.insert({nature[1], type, g[1], terme[1], texteActe(ActionARendre_CCAM_K4, terme[0])});
        }
    }
    EXPECT_EQ(vues, attendues);
}

TEST_F(Reel, DerivationsDocumentees)
{
    // No SRT table: every act counts as SRT.
    Tampon a("AAFA001"), b("ZZQP109");
    EXPECT_EQ(IsSRT_CCAM_K4(a.p()), 1);
    EXPECT_EQ(IsSRT_CCAM_K4(b.p()), 1);
    // Anaesthetists get the acts with an anaesthesia activity.
    Sortie l;
    int32_t type = 0;
    EXPECT_EQ(LibelleSpecialite_CCAM_K4(2, &l.s, &type), 1);
    EXPECT_EQ(type, 1);
    Tampon sansAnesthesie("AAQM002");
    ASSERT_EQ(texteActe(Activite_CCAM_K4, "AAQM002").find('4'), std::string::npos);
    EXPECT_GT(TestCodeSpecialite_CCAM_K4(a.p(), 2), 0);
    EXPECT_EQ(TestCodeSpecialite_CCAM_K4(sansAnesthesie.p(), 2), 0);
    Tableau<EnregistrementCCAM3> liste;
    const int32_t n = ListeCodesParSpecialite_CCAM_K4(2, &liste.a);
    EXPECT_GT(n, 4000);
    for (const auto &acte : lignes<3>(liste.a, n))
        ASSERT_NE(texteActe(Activite_CCAM_K4, acte[0]).find('4'), std::string::npos) << acte[0];
    // The action letter comes from the dictionary's own letter column.
    const Lignes<3> natures = enfants(DicoAction_CCAM_K4, "");
    ASSERT_FALSE(natures.empty());
    EXPECT_EQ(texteActe(ActionARendre_CCAM_K4, natures[0][0]), "");
}

} // namespace

// The lexical and step-by-step searches on a small table set whose labels
// show one rule each: compounds, accents and punctuation, roots, the
// vocabulary table, the typing-error fallback and the ranking.
#include "Fixture.h"
#include "Verifications.h"

#include <gtest/gtest.h>

using namespace moteur;

namespace {

const std::string kEnteteActes = "code\tlibelle_court\tlibelle_long\ttype_acte\tcompatibilite_sexe\tdate_debut\tdate_fin\n";

const std::vector<std::pair<std::string, std::string>> kActes = {
    {"AAAA001", "Pose d'un dispositif intra-utérin"},
    {"AAAA002", "Injection souscutanée de produit"},
    {"AAAA003", "Injection  intraveineuse  de produit"},
    {"AAAA004", "Échographie de l’œil"},
    {"AAAA005", "Suture de plaie du vagin"},
    {"AAAA006", "Parage et/ou suture de plaie superficielle de la peau"},
    {"AAAA007", "Ablation d'une artère"},
    {"AAAA008", "Ablation des artères"},
    {"AAAA009", "Artériographie"},
    {"AAAA010", "Scanographie du crâne"},
    {"AAAA011", "Échographie du petit bassin [pelvis]"},
    {"AAAA012", "Remnographie du cœur"},
    {"AAAA013", "Biopsie cutanée"},
    {"AAAA014", "Électrocardiographie sur 12 dérivations"},
    {"AAAA015", "Évaluation diurne de la vigilance"},
    {"AAAA016", "Ponction d'une articulation"},
    {"AAAA017", "Bronchoscopie"},
    {"AAAA018", "Ulcère gastrique et duodénal"},
    {"AAAA019", "Radiographie du bras"},
    {"ABLA001", "Colposcopie"},
    {"AAAA020", "Pose d'implant pharmacologique"},
    {"AAAA021", "Implantation d'un générateur"},
    {"AAAA022", "Mesure transcutanée de la pression partielle en oxygène [TcPO2]"},
};

const std::string kVocabulaire = "scanner = scanographie\n"
                                 "cardiaque = coeur\n"
                                 "stérilet = dispositif intra-utérin\n"
                                 "diu = dispositif intra-utérin\n"
                                 "membre supérieur = bras\n"
                                 // "obstétricale" begins no word of these labels: counted by the import.
                                 "grossesse = échographie obstétricale | échographie\n";

// Notes of two acts: one that describes it (02), one that names other acts (01).
const std::string kNotes = "code\tdate_debut\ttype_note\tnote\n"
                           "AAAA005\t2005-03-01\t02\tComprend : colporraphie postérieure\n"
                           "AAAA006\t2005-03-01\t01\tÀ l'exclusion de : hystéropexie\n";

std::map<std::string, std::string> tables()
{
    auto t = fixture::tablesMinimales();
    std::string actes = kEnteteActes, places = "code\tnoeud\trang\n";
    int rang = 0;
    for (const auto &[code, libelle] : kActes) {
        actes += code + "\tcourt " + code + "\t" + libelle + "\t0\t0\t2005-03-01\t\n";
        places += code + "\t000002\t" + std::to_string(++rang) + "\n";
    }
    t["actes.tsv"] = actes;
    t["actes_arborescence.tsv"] = places;
    t["notes.tsv"] = kNotes;
    return t;
}

std::vector<std::string> codes(const Lignes<3> &l)
{
    std::vector<std::string> out;
    for (const auto &a : l)
        out.push_back(sansBlancs(a[0]));
    return out;
}

// The codes the label rules found (before any later stage's).
std::vector<std::string> premiers(const Lignes<3> &l)
{
    return codes(premierGroupe(l));
}

class RechercheLexicale : public ::testing::Test {
protected:
    void SetUp() override
    {
        dossier.ecrire("vocab.txt", kVocabulaire);
        const fixture::Resultat r =
            fixture::construire(dossier, tables(), {"--vocabulaire", (dossier.chemin / "vocab.txt").string()});
        ASSERT_EQ(r.statut, 0) << r.erreurs;
        EXPECT_NE(r.sortie.find("vocabulaire courant : 6 mots"), std::string::npos) << r.sortie;
        EXPECT_NE(r.sortie.find(", 1 termes qui ne commencent aucun mot de libellé"), std::string::npos) << r.sortie;
        ASSERT_GT(connecter((dossier.chemin / "SESAM.ini").string()), 0) << derniereErreur();
    }
    void TearDown() override { DeConnection_CCAM_K4(); }
    fixture::Dossier dossier;
};

using V = std::vector<std::string>;

TEST_F(RechercheLexicale, ComposesAccentsEtPonctuationDesDeuxCotes)
{
    const std::vector<std::pair<std::vector<std::string>, V>> cas = {
        {{"intrautérin"}, {"AAAA001"}},           {{"intra-utérin"}, {"AAAA001"}},
        {{"intra utérin"}, {"AAAA001"}},          {{"dispositif", "intra", "utérin"}, {"AAAA001"}},
        {{"souscutanée"}, {"AAAA002"}},           {{"sous-cutanée"}, {"AAAA002"}},
        {{"sous cutanée injection"}, {"AAAA002"}}, {{"e\u0301chographie l’œil"}, {"AAAA004"}},
        {{"ÉCHOGRAPHIE DE L'OEIL"}, {"AAAA004"}}, {{"cœur remnographie"}, {"AAAA012"}},
    };
    for (const auto &[termes, attendus] : cas) {
        SCOPED_TRACE(termes[0]);
        EXPECT_EQ(premiers(lexico(termes[0], termes.size() > 1 ? termes[1] : "", termes.size() > 2 ? termes[2] : "")),
                  attendus);
    }
}

TEST_F(RechercheLexicale, PasAPasApostrophesLigaturesEtEspacesRepetes)
{
    for (const std::string texte : {"ECHOGRAPHIE DE L’ŒIL", "ECHOGRAPHIE DE L'ŒIL", "ECHOGRAPHIE DE L'OEIL"}) {
        SCOPED_TRACE(texte);
        EXPECT_EQ(codes(parPas(texte, "")), V{"AAAA004"});
    }
    // The label holds double spaces: typed with single ones it is reached, and
    // its own text as the paging position moves past it, not back to it.
    EXPECT_EQ(codes(parPas("INJECTION INTRAVEINEUSE DE", "")), V{"AAAA003"});
    const Lignes<3> premiere = parPas("INJECTION", "", 1);
    ASSERT_EQ(codes(premiere), V{"AAAA003"});
    EXPECT_EQ(premiere[0][1], "Injection  intraveineuse  de produit");
    EXPECT_EQ(codes(parPas("INJECTION", premiere[0][1], 1)), V{"AAAA002"});
    EXPECT_TRUE(parPas("INJECTION", "Injection souscutanée de produit", 1).empty());
}

TEST_F(RechercheLexicale, RacinesEtVocabulaireApresLesMotsTelsQuels)
{
    // As typed first, then through the root; artériographie has another root.
    EXPECT_EQ(premiers(lexico("artères")), (V{"AAAA008", "AAAA007"}));
    EXPECT_EQ(premiers(lexico("artère")), (V{"AAAA008", "AAAA007"})); // both as typed: the shorter label first
    EXPECT_EQ(premiers(lexico("échographie pelvienne")), V{"AAAA011"});
    EXPECT_EQ(premiers(lexico("scanner")), V{"AAAA010"});
    EXPECT_EQ(premiers(lexico("Stérilets")), V{"AAAA001"}); // the key's root
    EXPECT_EQ(premiers(lexico("pose de", "stérilet")), V{"AAAA001"});
    EXPECT_EQ(premiers(lexico("remnographie cardiaque")), V{"AAAA012"});
    // The short label stays the third field of what is not found by the fallback.
    EXPECT_EQ(lexico("scanner")[0][2], "court AAAA010");
    // Not in this table: ECG finds nothing.
    EXPECT_TRUE(premiers(lexico("ECG")).empty());
}

TEST_F(RechercheLexicale, FauteDeFrappeEnDernierRecours)
{
    const Lignes<3> faute = lexico("scanogrpahie");
    ASSERT_EQ(codes(faute), V{"AAAA010"});
    EXPECT_EQ(faute[0][1], "Scanographie du crâne");
    EXPECT_EQ(faute[0][2], "approché");
    // Onto a vocabulary key, then to its terms.
    EXPECT_EQ(codes(lexico("sterilett")), V{"AAAA001"});
    // Words of fewer than five letters are never corrected; two edits are too many.
    EXPECT_TRUE(lexico("scsn").empty());
    EXPECT_TRUE(lexico("scanogrpahei").empty());
    // A search that finds acts as typed never says "approché".
    for (const auto &a : lexico("ablation"))
        EXPECT_NE(a[2], "approché");
    // Filters apply to the fallback too.
    Filtres aucuneActivite;
    aucuneActivite.activites = "";
    int32_t r = -1;
    EXPECT_TRUE(lexico("scanogrpahie", "", "", aucuneActivite, &r).empty());
    EXPECT_EQ(r, 0);
}

TEST_F(RechercheLexicale, UnTermeColleNeCouteQueSesMotsDistincts)
{
    std::string colle;
    for (int i = 0; i < 2000; ++i)
        colle += "injection ";
    int32_t r = -1;
    EXPECT_EQ(premiers(lexico(colle, colle, colle, {}, &r)), (V{"AAAA002", "AAAA003"}));
    EXPECT_EQ(r, 2);
    // Eight distinct words of a term are searched; the ninth ("zzz", in no label) is not.
    EXPECT_EQ(premiers(lexico("injection souscutanée de produit inj sousc prod injec zzz")), V{"AAAA002"});
    EXPECT_TRUE(premiers(lexico("injection souscutanée de produit", "zzz")).empty());
}

TEST_F(RechercheLexicale, ClassementDebutDuLibelle)
{
    EXPECT_EQ(premiers(lexico("suture plaie")), (V{"AAAA005", "AAAA006"}));
    EXPECT_EQ(premiers(lexico("plaie", "peau")), V{"AAAA006"});
    // The typed word itself before a longer word it begins, first word or not.
    EXPECT_EQ(premiers(lexico("implant")), (V{"AAAA020", "AAAA021"}));
}

// One case per stage: the query, the acts that must come first (in order),
// the third field they carry, and acts that must not be found.
TEST_F(RechercheLexicale, EtapesDeLaCascade)
{
    struct Cas {
        std::vector<std::string> termes;
        V premiers;
        std::string champ; // "" : the short label
        V absents;
    };
    const std::vector<Cas> cas = {
        // A key of 3 letters meets only equal label words, and its terms.
        {{"diu"}, {"AAAA001"}, "", {"AAAA015"}},
        {{"diur"}, {"AAAA015"}, "", {}},
        // Two typed words glued into a label word; a key of two words.
        {{"broncho scopie"}, {"AAAA017"}, "", {}},
        {{"radiographie membre supérieur"}, {"AAAA019"}, "", {}},
        // A word that meets nothing split in two, its linking "o" dropped.
        {{"gastroduodénal"}, {"AAAA018"}, "", {}},
        {{"scanographiecrâne"}, {"AAAA010"}, "", {}},
        // A word met only in a note that describes the act; never in one naming other acts.
        {{"colporraphie"}, {"AAAA005"}, "note", {}},
        {{"hystéropexie"}, {}, "", {"AAAA006"}},
        // Derivation: articulaire shares "articula" with articulation.
        {{"ponction articulaire"}, {"AAAA016"}, "dérivé", {}},
        // Some of the words: the rarer word weighs more than the commoner.
        {{"biopsie cutanée bébé"}, {"AAAA013", "AAAA002"}, "partiel", {}},
        // A code or its start: before everything when it holds a digit or its
        // letters begin no label word, after the label rules' acts otherwise.
        {{"aaaa01"}, {"AAAA010", "AAAA011", "AAAA012", "AAAA013", "AAAA014", "AAAA015"}, "", {}},
        {{"AAAA 019"}, {"AAAA019"}, "", {}},
        {{"abla"}, {"AAAA008", "AAAA007", "ABLA001"}, "", {}},
        // Read as a code start, still a word some label holds.
        {{"tcpo2"}, {"AAAA022"}, "", {}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.termes[0]);
        const Lignes<3> trouves = lexico(c.termes[0], c.termes.size() > 1 ? c.termes[1] : "", "");
        ASSERT_GE(trouves.size(), c.premiers.size());
        const Lignes<3> debut(trouves.begin(), trouves.begin() + static_cast<std::ptrdiff_t>(c.premiers.size()));
        EXPECT_EQ(codes(debut), c.premiers);
        for (const auto &a : debut)
            EXPECT_EQ(parUneEtape(a) ? a[2] : "", c.champ) << a[0];
        const V tous = codes(trouves);
        for (const std::string &absent : c.absents)
            EXPECT_EQ(std::count(tous.begin(), tous.end(), absent), 0) << absent;
    }
}

// Step by step: a text that begins no label but reads as a code lists the
// acts of that code, paged in label order from the position sent back.
TEST_F(RechercheLexicale, PasAPasSurUnDebutDeCode)
{
    const Lignes<3> page = parPas("AAAA00", "", 3);
    ASSERT_EQ(codes(page), (V{"AAAA007", "AAAA008", "AAAA009"})); // Ablation d'une, des, Artériographie
    EXPECT_EQ(codes(parPas("AAAA00", page.back()[1], 3)), (V{"AAAA004", "AAAA003", "AAAA002"}));
    EXPECT_EQ(codes(parPas("aaaa 019", "", 9)), V{"AAAA019"});
    // A text some label begins is never read as a code.
    EXPECT_EQ(codes(parPas("COLPO", "", 9)), V{"ABLA001"});
    EXPECT_TRUE(parPas("ABLA0", "Colposcopie", 9).empty());
    EXPECT_TRUE(parPas("AAA", "", 9).empty());
}

TEST(VocabulaireImporte, TableParDefautEtLignesInvalides)
{
    // Without --vocabulaire: the repository's table (ECG -> électrocardiographie).
    {
        fixture::Dossier d;
        const fixture::Resultat r = fixture::construire(d, tables());
        ASSERT_EQ(r.statut, 0) << r.erreurs;
        EXPECT_NE(r.sortie.find("vocabulaire.txt)"), std::string::npos) << r.sortie;
        ASSERT_GT(connecter((d.chemin / "SESAM.ini").string()), 0) << derniereErreur();
        EXPECT_EQ(premiers(lexico("ECG")), V{"AAAA014"});
        DeConnection_CCAM_K4();
    }
    // A bad line stops the import with its line; the output is not written.
    fixture::Dossier d;
    d.ecrire("vocab.txt", "ecg = électrocardiographie\nscanner scanographie\n");
    const std::vector<std::string> option = {"--vocabulaire", (d.chemin / "vocab.txt").string()};
    const fixture::Resultat refus = fixture::construire(d, tables(), option);
    EXPECT_EQ(refus.statut, 1);
    EXPECT_NE(refus.erreurs.find("vocab.txt:2: « = » absent"), std::string::npos) << refus.erreurs;
    EXPECT_FALSE(std::filesystem::exists(d.chemin / "ccam.db"));
    // Skipped and counted under --skip-bad-rows.
    std::vector<std::string> sauter = option;
    sauter.push_back("--skip-bad-rows");
    const fixture::Resultat saute = fixture::construire(d, tables(), sauter);
    ASSERT_EQ(saute.statut, 0) << saute.erreurs;
    EXPECT_NE(saute.erreurs.find("ligne ignorée : vocab.txt:2:"), std::string::npos) << saute.erreurs;
    EXPECT_NE(saute.sortie.find("lignes rejetées : 1"), std::string::npos) << saute.sortie;
    // A named table that is missing is an error, not a silent default.
    const fixture::Resultat absente =
        fixture::construire(d, tables(), {"--vocabulaire", (d.chemin / "absente.txt").string()});
    EXPECT_EQ(absente.statut, 1);
    EXPECT_NE(absente.erreurs.find("absente.txt"), std::string::npos) << absente.erreurs;
}

} // namespace

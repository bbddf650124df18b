// The pieces of the lexical search on their own: normalisation, word cutting
// and folding, the stemmer, the vocabulary reader, the index of a label, the
// typing-error test, the words kept of the terms and the ranking.
#include "Index.h"
#include "Tsv.h"
#include "Vocabulaire.h"
#include "commun/Mots.h"
#include "commun/Normalisation.h"
#include "commun/Racine.h"
#include "moteur/Approche.h"
#include "moteur/Classement.h"
#include "moteur/Lexique.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using namespace ccam;

std::vector<std::string> plies(std::string_view texte)
{
    std::vector<std::string> out;
    for (const Mot &m : decouperMots(texte))
        out.push_back(m.plie + (m.lieAuPrecedent ? "<" : ""));
    return out;
}

TEST(Normalisation, ApostrophesGuillemetsLigaturesEtEspaces)
{
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"l’utérus", "l'utérus"}, {"l‘x lʼy l′z", "l'x l'y l'z"}, {"“a” „b“ «c»", "\"a\" \"b\" \"c\""},
        {"cœur ŒIL æ Æ", "coeur OEIL ae AE"}, {"a  b   c", "a b c"}, {"  a ", " a "},
        {"a\tb\u00A0c", "a\tb\u00A0c"}, // only plain spaces are merged
        {"Échographie", "Échographie"}, {"", ""},
    };
    for (const auto &[texte, attendu] : cas)
        EXPECT_EQ(normaliser(texte), attendu) << texte;
}

TEST(Mots, DecoupesEtPliesCommeLIndex)
{
    // "<": joined to the previous word by a hyphen alone.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cas = {
        {"Échographie-doppler", {"echographie", "doppler<"}},
        {"e\u0301chographie", {"echographie"}}, // a decomposed accent stays inside the word
        {"dispositif intra-utérin", {"dispositif", "intra", "uterin<"}},
        {"oeso‑gastro‐duodénale", {"oeso", "gastro<", "duodenale<"}}, // non-breaking and Unicode hyphens
        {"a - b a--b a-", {"a", "b", "a", "b", "a"}},                 // a spaced or doubled hyphen joins nothing
        {"l’utérus d'une", {"l", "uterus", "d", "une"}},
        {"CŒUR, Æsculape; Łódź", {"coeur", "aesculape", "lodz"}},
        {"[IRM] 2ème 5cm²", {"irm", "2eme", "5cm²"}},
        {"ß µ Ω", {"ß", "µ", "Ω"}}, // outside Latin letters: as they are (the tokenizer folds them)
        {"*\"()", {}},
    };
    for (const auto &[texte, attendu] : cas)
        EXPECT_EQ(plies(texte), attendu) << texte;
}

TEST(Racine, FormesFlechiesDUnMemeMot)
{
    // Each row: forms that must share one root, and that root.
    const std::vector<std::pair<std::vector<std::string>, std::string>> familles = {
        {{"artere", "arteres"}, "arter"},
        {{"pelvis", "pelvien", "pelvienne", "pelviens", "pelviennes"}, "pelvi"},
        {{"medial", "mediale", "mediaux", "mediales"}, "medial"},
        {{"muqueux", "muqueuse", "muqueuses"}, "muqueu"},
        {{"digestif", "digestive", "digestifs", "digestives"}, "digestif"},
        {{"annuel", "annuelle", "annuels"}, "annuel"},
        {{"cutane", "cutanee", "cutanes", "cutanees"}, "cutan"},
        {{"coelioscopie", "coelioscopique", "coelioscopies"}, "coelioscopi"},
        {{"rameau", "rameaux"}, "rameau"},
        {{"femoral", "femorale", "femoraux"}, "femoral"},
        {{"biopsie", "biopsies"}, "biopsi"},
        {{"dent", "dents"}, "dent"},
    };
    for (const auto &[formes, attendue] : familles)
        for (const std::string &f : formes)
            EXPECT_EQ(racine(f), attendue) << f;
    // Short words, and words with other characters, are their own root.
    for (const std::string mot : {"os", "dos", "col", "2eme", "5cm²", "ß", "a"})
        EXPECT_EQ(racine(mot), mot);
    // At least three letters stay.
    EXPECT_EQ(racine("voies"), "voi");
    EXPECT_EQ(racine("ives"), "ive");
    // Different words keep different roots.
    EXPECT_NE(racine("artere"), racine("arteriel"));
    EXPECT_NE(racine("rein"), racine("renal"));
}

TEST(Approche, UneModificationAuPlusDUnDebutDeMot)
{
    const std::vector<std::tuple<std::string, std::string, bool>> cas = {
        {"echographie", "echographie", true}, {"echog", "echographie", true},  // a beginning as it is
        {"ecographie", "echographie", true},                                   // a letter dropped
        {"echhographie", "echographie", true},                                 // a letter added
        {"echogrqphie", "echographie", true},                                  // a letter replaced
        {"echogrpahie", "echographie", true},                                  // two neighbours swapped
        {"apendic", "appendicectomie", true}, {"colposcopei", "colposcopie", true},
        {"echografie", "echographie", false}, // two edits
        {"xchogrqphie", "echographie", false}, {"echographies", "echographie", true},
        {"echographiess", "echographie", false}, {"abcde", "abc", false},
    };
    for (const auto &[tape, mot, attendu] : cas)
        EXPECT_EQ(procheDUnDebut(tape, mot), attendu) << tape << " / " << mot;

    std::vector<MotCherche> mots(3);
    mots[0].plie = "mamographie";
    mots[1].plie = "echo"; // too short to be corrected
    mots[2].plie = "doppler";
    const auto proches = motsProches(mots, {"mammographie", "echographie", "ecto", "doppler", "dopplers", "dappler"});
    EXPECT_EQ(proches[0], std::vector<std::string>{"mammographie"});
    EXPECT_TRUE(proches[1].empty());
    EXPECT_EQ(proches[2], std::vector<std::string>{"dappler"}); // words it begins already are not near words
}

TEST(Termes, MotsDistinctsBornesEtMotsOutils)
{
    const auto mots = [](std::vector<std::string_view> termes) {
        std::vector<std::string> out;
        for (const MotCherche &m : analyserTermes(termes))
            out.push_back(m.plie);
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(mots({"Pose de stérilet"}), (V{"pose", "sterilet"}));
    EXPECT_EQ(mots({"d'une", "", "la"}), (V{"d", "une", "la"})); // nothing but articles: all kept
    EXPECT_EQ(mots({"écho", "ECHO", "Écho doppler"}), (V{"echo", "doppler"}));
    EXPECT_EQ(mots({"*", "\u0301", "\""}), V{});
    // A pasted term costs its distinct words, at most kMotsParTerme of them.
    std::string colle;
    for (int i = 0; i < 1000; ++i)
        colle += "a ";
    EXPECT_EQ(mots({colle, colle, colle}), V{"a"});
    std::string longs;
    for (char c = 'b'; c <= 'z'; ++c)
        longs += std::string(3, c) + " ";
    const V gardes = mots({longs, "", ""});
    ASSERT_EQ(gardes.size(), kMotsParTerme);
    EXPECT_EQ(gardes.front(), "bbb");
    EXPECT_EQ(mots({longs, longs, "zzz"}).size(), kMotsParTerme + 1);
    // Roots for words of four letters or more only.
    const std::vector<MotCherche> m = analyserTermes({"os artères"});
    EXPECT_EQ(m[0].racine, "");
    EXPECT_EQ(m[1].racine, "arter");
}

TEST(Termes, RequeteSansSyntaxeVenueDuTexte)
{
    std::vector<MotCherche> mots = analyserTermes({"NEAR(artères", "\"); DROP TABLE acte; --"});
    ajouterCibles(mots[2], "scanograph|remnograph crane|scanograph");
    EXPECT_EQ(mots[2].cibles.size(), 2u);
    EXPECT_EQ(requeteLexicale(mots),
              "(texte : \"near\"* OR racines : \"near\") AND (texte : \"arteres\"* OR racines : \"arter\") AND "
              "(texte : \"drop\"* OR racines : \"drop\" OR (texte : \"scanograph\"*) OR "
              "(texte : \"remnograph\"* AND texte : \"crane\"*)) AND (texte : \"table\"* OR racines : \"tabl\") AND "
              "(texte : \"acte\"* OR racines : \"act\")");
    EXPECT_EQ(requeteLexicale({}), "");
}

class Fichier {
public:
    explicit Fichier(const std::string &contenu)
    {
        std::string modele = (std::filesystem::temp_directory_path() / "ccam-vocab-XXXXXX").string();
        const int fd = ::mkstemp(modele.data());
        ::close(fd);
        chemin = modele;
        std::ofstream(chemin, std::ios::binary) << contenu;
    }
    ~Fichier() { std::filesystem::remove(chemin); }
    std::string chemin;
};

TEST(Vocabulaire, LignesLuesEtRegroupees)
{
    const Fichier f("\xEF\xBB\xBF# commentaire\n"
                    "\n"
                    "Scanner = scanographie | tomodensitométrie\r\n"
                    "  stérilet=dispositif intra-utérin  \n"
                    "scanner = remnographie | scanographie\n"
                    "Membre supérieur = bras | avant-bras\n");
    std::ostringstream journal;
    std::int64_t rejetees = 0;
    const import::Vocabulaire v = import::lireVocabulaire(f.chemin, "vocab.txt", false, journal, rejetees);
    using C = std::vector<std::vector<std::string>>;
    EXPECT_EQ(v.at("scanner"), (C{{"scanographie"}, {"tomodensitometrie"}, {"remnographie"}}));
    EXPECT_EQ(v.at("sterilet"), (C{{"dispositif", "intra", "uterin"}}));
    // A key of several words, stored glued.
    EXPECT_EQ(v.at("membresuperieur"), (C{{"bras"}, {"avant", "bras"}}));
    EXPECT_EQ(v.size(), 3u);
    EXPECT_EQ(rejetees, 0);
}

TEST(Vocabulaire, LignesInvalidesRefuseesAvecLeurNumero)
{
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"scanner scanographie", "vocab.txt:2: « = » absent"},
        {" = scanographie", "vocab.txt:2: mot absent avant « = »"},
        {"scanner du crâne entier = scanographie crâne", "vocab.txt:2: plus de 3 mots avant « = »"},
        {"scanner =", "vocab.txt:2: terme vide"},
        {"scanner = scanographie | ", "vocab.txt:2: terme vide"},
        {"scanner = a b c d e", "vocab.txt:2: terme de plus de 4 mots"},
        {"x = a | b | c | d | e | f | g", "vocab.txt:2: plus de 6 termes pour « x »"},
    };
    for (const auto &[ligne, message] : cas) {
        SCOPED_TRACE(ligne);
        const Fichier f("ecg = électrocardiographie\n" + ligne + "\nirm = remnographie\n");
        std::ostringstream journal;
        std::int64_t rejetees = 0;
        try {
            import::lireVocabulaire(f.chemin, "vocab.txt", false, journal, rejetees);
            ADD_FAILURE() << "ligne acceptée";
        } catch (const import::EchecImport &e) {
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
        // Under --skip-bad-rows: reported, counted, the other lines kept.
        const import::Vocabulaire v = import::lireVocabulaire(f.chemin, "vocab.txt", true, journal, rejetees);
        EXPECT_EQ(rejetees, 1);
        EXPECT_NE(journal.str().find("ligne ignorée : " + message), std::string::npos) << journal.str();
        EXPECT_EQ(v.count("ecg") + v.count("irm"), 2u);
    }
    // A key's terms gathered over several lines are bounded too.
    const Fichier f("x = a | b | c\nx = d | e | f\nx = g\n");
    std::ostringstream journal;
    std::int64_t rejetees = 0;
    EXPECT_THROW(import::lireVocabulaire(f.chemin, "v", false, journal, rejetees), import::EchecImport);
    EXPECT_THROW(import::lireVocabulaire("/nonexistent/vocab.txt", "v", true, journal, rejetees),
                 import::EchecImport);
    EXPECT_THROW(import::lireVocabulaire(std::filesystem::temp_directory_path().string(), "v", true, journal, rejetees),
                 import::EchecImport);
}

TEST(Index, ComposesCollesEtSepares)
{
    const import::Indexeur indexeur({"Pose d'un dispositif intra-utérin", "Exérèse de lésion souscutanée",
                                     "Injection cutanée", "Pose d'un bilan"});
    const import::IndexLibelle a = indexeur.indexer("Pose d'un dispositif intra-utérin");
    EXPECT_EQ(a.positions, "pose|~pos d|~d un|~un dispositif|~dispositif intra|intrauterin|~intra|~intrauterin "
                           "uterin|~uterin");
    EXPECT_EQ(a.texte, "pose d un dispositif intra intrauterin uterin");
    EXPECT_EQ(a.racines, "pos d un dispositif intra intrauterin uterin");
    // Split only into words the labels use: "cutanee" is one, "lan" is none.
    EXPECT_EQ(indexeur.indexer("lésion souscutanée").texte, "lesion souscutanee sous cutanee");
    EXPECT_EQ(indexeur.indexer("Pose d'un bilan").texte, "pose d un bilan");
    // Every run of a hyphenated chain, from each of its words.
    EXPECT_EQ(indexeur.indexer("oeso-gastro-duodénale").texte,
              "oeso oesogastro oesogastroduodenale gastro gastroduodenale duodenale");
}

TEST(Classement, TelQuelPuisDebutPuisProximitePuisLongueur)
{
    const std::vector<std::string> libelles = {
        "Sutures de plaie de la peau",           // as typed, starts with a word, words adjacent
        "Parage et sutures de plaie",            // as typed, does not start with a word
        "Sutures de la peau après une plaie",    // as typed, starts, words further apart
        "Suture de plaie",                       // "sutures" reached through its root only
        "Sutures de plaie de la peau du visage", // as the first, longer
        "Sutures de plaie",                      // as the first, shorter
    };
    std::vector<std::string_view> vues(libelles.begin(), libelles.end());
    const import::Indexeur indexeur(vues);
    const std::vector<MotCherche> mots = analyserTermes({"sutures plaie"});
    std::vector<ActeTrouve> actes;
    std::vector<Rang> rangs;
    Brouillon b;
    for (std::size_t i = 0; i < libelles.size(); ++i) {
        rangs.push_back(evaluer(indexeur.indexer(libelles[i]).positions, lettres(libelles[i]), mots, b));
        actes.push_back({{"C" + std::to_string(i), libelles[i], ""}, rangs.back().cle(), static_cast<std::int64_t>(i)});
    }
    std::vector<Place> places;
    trier(actes, places);
    std::vector<std::string> ordre;
    for (const Place &p : places)
        ordre.push_back(actes[p.indice].textes[0]);
    EXPECT_EQ(ordre, (std::vector<std::string>{"C5", "C0", "C4", "C2", "C1", "C3"}));
    EXPECT_EQ(rangs[3].nonTels, 1u);
    EXPECT_EQ(rangs[5].etendue, 2u);
    EXPECT_EQ(rangs[2].etendue, 6u);
    EXPECT_TRUE(rangs[1].debutHors);
    EXPECT_EQ(rangs[1].vus, 3u);
}

// A searched word as the search builds it: folded, with its root and the
// vocabulary terms given as stored ("w1 w2|w3").
MotCherche mot(std::string_view tape, std::string_view termes = "")
{
    MotCherche m = analyserTermes({tape}).at(0);
    ajouterCibles(m, termes);
    return m;
}

// Two words typed apart and glued, each kept as the other reading.
MotCherche colle(MotCherche a, MotCherche b, std::string_view termes = "")
{
    MotCherche c = mot(a.plie + b.plie, termes);
    c.parties = {std::move(a), std::move(b)};
    return c;
}

// The labels in the order evaluer ranks them, each indexed among all of them.
std::vector<std::string> classer(const std::vector<std::string> &libelles, const std::vector<MotCherche> &mots,
                                 std::vector<Rang> *rangs = nullptr)
{
    const import::Indexeur indexeur(std::vector<std::string_view>(libelles.begin(), libelles.end()));
    std::vector<ActeTrouve> actes;
    Brouillon b;
    for (std::size_t i = 0; i < libelles.size(); ++i) {
        const Rang r = evaluer(indexeur.indexer(libelles[i]).positions, lettres(libelles[i]), mots, b);
        if (rangs)
            rangs->push_back(r);
        actes.push_back({{libelles[i], "", ""}, r.cle(), static_cast<std::int64_t>(i)});
    }
    std::vector<Place> places;
    trier(actes, places);
    std::vector<std::string> ordre;
    for (const Place &p : places)
        ordre.push_back(actes[p.indice].textes[0]);
    return ordre;
}

TEST(Classement, MotColleEtTermeParTousLeursMots)
{
    // "broncho scopie" glued: met by the glued word, or by both words typed apart, never by one of them.
    std::vector<Rang> rangs;
    classer({"Bronchoscopie", "Lavage broncho-alvéolaire avec scopie", "Lavage broncho-alvéolaire"},
            {colle(mot("broncho"), mot("scopie"))}, &rangs);
    for (std::size_t i : {0, 1}) {
        EXPECT_EQ(rangs[i].vus, 1u) << i;
        EXPECT_EQ(rangs[i].nonTels, 0u) << i;
    }
    EXPECT_EQ(rangs[2].vus, 0u);
    EXPECT_EQ(rangs[2].nonTels, 1u);
    EXPECT_TRUE(rangs[2].debutHors);
    // The words typed apart reach the label through their own roots too.
    rangs.clear();
    classer({"Pontage de l'artère fémorale"}, {colle(mot("artères"), mot("fémorales"))}, &rangs);
    EXPECT_EQ(rangs[0].vus, 1u);
    EXPECT_EQ(rangs[0].nonTels, 1u);
    // A vocabulary term meets the word only with all of its words.
    rangs.clear();
    classer({"Évacuation d'un utérus gravide", "Évacuation de collection"}, {mot("ivg", "evacuation uterus gravide")},
            &rangs);
    EXPECT_EQ(rangs[0].vus, 1u);
    EXPECT_EQ(rangs[0].nonTels, 0u);
    EXPECT_EQ(rangs[1].vus, 0u);
    EXPECT_TRUE(rangs[1].debutHors);
}

// One case per rule: the words, and labels in the order they must come
// (given in another order, so that the code's order cannot pass for it).
TEST(Classement, MotsCouvertsPuisMotsEntiers)
{
    struct Cas {
        const char *regle;
        std::vector<MotCherche> mots;
        std::vector<std::string> ordre;
    };
    const std::vector<Cas> cas = {
        {"a typed word that is a label word before a longer word it begins",
         {mot("implant"), mot("souscutane")},
         {"Pose d'implant pharmacologique souscutané", "Implantation souscutanée d'un générateur"}},
        {"a term's word counts as the whole word",
         {mot("radio", "radiograph"), mot("thorax")},
         {"Radiographie du thorax", "Radio-isotopie du thorax"}},
        {"unless it merely cuts the typed word short",
         {mot("implants", "implant")},
         {"Ablation d'implants", "Implantation d'électrode"}},
        {"a typed word of 3 letters is never told whole from begun",
         {mot("os")},
         {"Ostéotomie du bassin", "Greffe d'os"}},
        {"a term holding the typed word covers all its words",
         {mot("suture"), mot("plaie", "plaie|parage plaie")},
         {"Parage et/ou suture de plaie de la peau", "Suture de plaie du vagin"}},
        {"a term replacing the typed word covers no more than it",
         {mot("chalazion", "chalazion|lesion paupiere")},
         {"Chalazion de la paupière, exérèse", "Exérèse de lésion de paupière"}},
        {"a term replacing two glued words covers both",
         {colle(mot("kyste"), mot("sébacé"), "kyste|lesion souscutanee")},
         {"Exérèse d'une lésion souscutanée", "Exérèse de kyste de lèvre"}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.regle);
        EXPECT_EQ(classer(std::vector<std::string>(c.ordre.rbegin(), c.ordre.rend()), c.mots), c.ordre);
    }
}

} // namespace

// The engine on the sample database built from the repository's tables.
#include "Verifications.h"

#include <gtest/gtest.h>

using namespace moteur;

namespace {

// The reference tables are read once for the suite, while every test opens its own connection. If
// the opening fails, the ASSERT in SetUp keeps the test body from running. A test may close and
// reopen with other options, since TearDown closes whichever connection is current.
class Echantillon : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tables = reference::charger(dossierSource() / "ccam_engine" / "sample"); }
    void SetUp() override { ASSERT_GT(connecter(iniEchantillon()), 0) << derniereErreur(); }
    void TearDown() override { DeConnection_CCAM_K4(); }
    static reference::Tables tables;
};
reference::Tables Echantillon::tables;

TEST_F(Echantillon, ArbreParcouruCommeLeDialogue) { verifications::arbre(tables); }

TEST_F(Echantillon, ArbreNumerosChapitresEtNoeudMixte)
{
    const Lignes<3> chapitres = enfants(ArbreNoeudCode_CCAM_K4, "1");
    ASSERT_FALSE(chapitres.empty());
    EXPECT_EQ(chapitres[0][0], "2");
    EXPECT_EQ(chapitres[0][1], "SYSTÈME NERVEUX CENTRAL, PÉRIPHÉRIQUE ET AUTONOME");
    // Leading zeros and blanks are read; the answer is the same.
    EXPECT_EQ(enfants(ArbreNoeudCode_CCAM_K4, " 000001 "), chapitres);
    // Node 1659 holds a sub-chapter and acts: its acts sit under an extra last child.
    const Lignes<3> fils = enfants(ArbreNoeudCode_CCAM_K4, "1659");
    ASSERT_EQ(fils.size(), 2u);
    EXPECT_EQ(fils[0][0], "1660");
    // The extra child's number is that of its parent plus 1000000: 1659 gives 1001659.
    EXPECT_EQ(fils[1][0], "1001659");
    EXPECT_EQ(fils[1][1], "Autres actes : Examen histopathologique");
    // Asked directly, the mixed node gives no acts, because the dialog asks for acts only under a
    // node without children. All four are found under the extra child instead, so none is lost or
    // listed twice.
    EXPECT_EQ(enfants(NoeudCode_CCAM_K4, "1659").size(), 0u);
    EXPECT_EQ(enfants(NoeudCode_CCAM_K4, "1001659").size(), 4u);
    int32_t r = 0;
    enfants(ArbreNoeudCode_CCAM_K4, "12x", &r);
    EXPECT_LT(r, 0);
    EXPECT_NE(derniereErreur().find("Numéro de nœud invalide « 12x »"), std::string::npos);
    // A well-formed number that names no node is an empty answer with result 0; only text that is
    // not a number, such as 12x above, is an error.
    EXPECT_EQ(enfants(ArbreNoeudCode_CCAM_K4, "999999", &r).size(), 0u);
    EXPECT_EQ(r, 0);
}

TEST_F(Echantillon, NotesDesNoeuds)
{
    Sortie s;
    EXPECT_EQ(NoteNoeud_CCAM_K4(2, &s.s), 1);
    EXPECT_EQ(s.texte(), "Chapitre des actes sur le système nerveux central, périphérique et autonome.");
    Sortie vide;
    // Node 44 exists but has no note: result 1 with an empty text. An unknown node gives 0, so the
    // result tells whether the node exists and the text whether it has a note.
    EXPECT_EQ(NoteNoeud_CCAM_K4(44, &vide.s), 1);
    EXPECT_EQ(vide.texte(), "");
    EXPECT_EQ(NoteNoeud_CCAM_K4(987654, &vide.s), 0);
}

TEST_F(Echantillon, LibellesNotesEtTypeParCode)
{
    int32_t r = 0;
    EXPECT_EQ(texteActe(Libelle_CCAM_K4, "AAFA001", &r), "exérèse T. intraparench cervelet craniot.");
    EXPECT_EQ(r, 1);
    // Codes are trimmed and read without regard to case.
    EXPECT_EQ(texteActe(LibelleLong_CCAM_K4, " aafa001      "),
              "Exérèse de tumeur intraparenchymateuse du cervelet, par craniotomie");
    // Notes in the order of their types, a blank line between two, "¶" as a line break.
    EXPECT_EQ(texteActe(Note_CCAM_K4, "AAQP350"),
              "Avec ou sans : enregistrement vidéo\n\nAvec ou sans : épreuve pharmacodynamique\n\n"
              "Dans le cadre du diagnostic du suivi d'une épilepsie, l'usage d'un électroencéphalographe numérique est "
              "la référence\n\nFormation : spécifique à cet acte en plus de la formation initiale, sauf pour les "
              "neurologues");
    const std::string note = texteActe(Note_CCAM_K4, "AHLB004");
    // The two bytes are "¶" in UTF-8; none may be left in the text handed to the caller.
    EXPECT_EQ(note.find("\xC2\xB6"), std::string::npos);
    // An ended act still answers by code; an unknown one answers 0 and "".
    EXPECT_EQ(texteActe(LibelleLong_CCAM_K4, "ZZQP109", &r), "Examen anatomopathologique d'une pièce d'expulsion");
    EXPECT_EQ(r, 1);
    // Three ways of naming no act: a well-formed code that is not in the data, an empty text, and
    // blanks that trimming reduces to an empty text. All give 0, not an error.
    for (const char *inconnu : {"ZZZZ999", "", "   "}) {
        SCOPED_TRACE(inconnu);
        for (auto f : {Libelle_CCAM_K4, LibelleLong_CCAM_K4, Note_CCAM_K4, ArborescenceCode_CCAM_K4}) {
            EXPECT_EQ(texteActe(f, inconnu, &r), "");
            EXPECT_EQ(r, 0);
        }
    }
    Tampon code("HEAE001");
    Sortie libelle;
    // Starting at -1 shows that the 0 expected below was really written by the call.
    int32_t type = -1;
    EXPECT_EQ(Type_CCAM_K4(code.p(), &type, &libelle.s), 1);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(libelle.texte(), "Acte isolé");
}

TEST_F(Echantillon, ActesTerminesHorsArbreEtRecherches)
{
    // ZZQP109 has ended. It has no place in the tree and is left out of all three searches, by
    // words, by code letters and by the beginning of its label, yet its price at a past date can
    // still be asked.
    int32_t r = 0;
    EXPECT_EQ(texteActe(ArborescenceCode_CCAM_K4, "ZZQP109", &r), "");
    EXPECT_EQ(r, 0);
    EXPECT_EQ(verifications::codes(lexico("pièce", "expulsion")).count("ZZQP109"), 0u);
    EXPECT_EQ(verifications::codes(parCode("ZZ", "Q", "P")).count("ZZQP109"), 0u);
    EXPECT_EQ(verifications::codes(parPas("EXAMEN ANATOMOPATHOLOGIQUE D'UNE PIECE", "")).size(), 0u);
    EXPECT_EQ(prix("ZZQP109", "20120101", "3").resultat, 1);
}

TEST_F(Echantillon, ProprietesDesActes)
{
    EXPECT_EQ(texteActe(Activite_CCAM_K4, "AAFA001"), "1|4");
    EXPECT_EQ(texteActe(Phase_CCAM_K4, "AAFA001"), "0");
    EXPECT_EQ(texteActe(Phase_CCAM_K4, "FERP001"), "1|2|3");
    Tampon srt("AAFA001"), pasSrt("AAFA004"), inconnu("ZZZZ999");
    EXPECT_EQ(IsSRT_CCAM_K4(srt.p()), 1);
    EXPECT_EQ(IsSRT_CCAM_K4(pasSrt.p()), 0);
    // An unknown code gives the same 0 as an act that is not SRT, so this call cannot be used to
    // test whether a code exists.
    EXPECT_EQ(IsSRT_CCAM_K4(inconnu.p()), 0);
}

TEST_F(Echantillon, LesTamponsRecusNeSontJamaisEcrits)
{
    // These inputs all need some reading: blanks to trim, lower case and accents to fold, a stray
    // quote, leading zeros. An engine that did this work in the caller's buffer would be caught by
    // intact() at the end. What the calls return does not matter here.
    Tampon code(" aafa001 "), debut("éCHO"), position("Échographie de l'oeil"), phases("0|1|2|3"),
        activites("1|2|3|4|5"), t1("écho"), t2("\"oeil"), t3(""), date("20250101"), grille("003"), noeud("0001");
    Sortie s;
    Tableau<EnregistrementCCAM3> a3;
    Tableau<EnregistrementCCAM2> a2;
    Libelle_CCAM_K4(code.p(), &s.s);
    ArborescenceCode_CCAM_K4(code.p(), &s.s);
    GetPrixUnitaireActeSupplement_CCAM_K4(code.p(), 1, 0, date.p(), grille.p(), &a2.a);
    RechercheCodeParPas_CCAM_K4(debut.p(), &a3.a, 0, phases.p(), activites.p(), position.p(), 9);
    RechercheCodeLexico_CCAM_K4(t1.p(), t2.p(), t3.p(), &a3.a, 6, phases.p(), activites.p());
    RechercheParCode_CCAM_K4(t1.p(), t2.p(), t3.p(), &a3.a, 0, phases.p(), activites.p());
    ArbreNoeudCode_CCAM_K4(noeud.p(), &a3.a);
    for (Tampon *t : {&code, &debut, &position, &phases, &activites, &t1, &t2, &t3, &date, &grille, &noeud})
        EXPECT_TRUE(t->intact()) << t->texte;
}

TEST_F(Echantillon, ArgumentsInvalidesRefusesSansPlantage)
{
    Tampon code("AAFA001"), noeud("44"), date("20250101"), grille("3");
    EXPECT_EQ(Libelle_CCAM_K4(code.p(), nullptr), -5);
    EXPECT_NE(derniereErreur().find("Chaîne de sortie absente"), std::string::npos);
    EXPECT_EQ(NoeudCode_CCAM_K4(noeud.p(), nullptr), -5);
    // Two different absences are tried: no address for the array at all, then a valid address
    // holding a null array. Both are refused with -5.
    CCAM_ARRAY *nul = nullptr;
    EXPECT_EQ(NoeudCode_CCAM_K4(noeud.p(), &nul), -5);
    // An array of price records where records of three texts are due: refused, left as it was.
    Tableau<EnregistrementCCAM2> mauvais;
    EXPECT_EQ(NoeudCode_CCAM_K4(noeud.p(), &mauvais.a), -5);
    // The refusal must come before the array is emptied or resized: its one record and its record
    // size are those it had before the call.
    EXPECT_EQ(mauvais.a->count, 1u);
    EXPECT_EQ(mauvais.a->record_size, sizeof(EnregistrementCCAM2));
    Tableau<EnregistrementCCAM3> pasUnPrix;
    EXPECT_EQ(GetPrixUnitaireActeSupplement_CCAM_K4(code.p(), 1, 0, date.p(), grille.p(), &pasUnPrix.a), -5);
    // NULL input texts read as empty texts.
    Sortie s;
    EXPECT_EQ(Libelle_CCAM_K4(nullptr, &s.s), 0);
    Tableau<EnregistrementCCAM3> a;
    // Three absent terms make an empty search, which finds nothing rather than listing every act.
    EXPECT_EQ(RechercheCodeLexico_CCAM_K4(nullptr, nullptr, nullptr, &a.a, 0, nullptr, nullptr), 0);
    EXPECT_EQ(RechercheCodeParPas_CCAM_K4(nullptr, &a.a, 0, nullptr, nullptr, nullptr, 9), 0); // no activity admitted
    // The connection is still usable.
    EXPECT_EQ(texteActe(Libelle_CCAM_K4, "AAFA001"), "exérèse T. intraparench cervelet craniot.");
}

TEST_F(Echantillon, PasAPasPageParPage)
{
    // Fourteen "ÉCHOGRAPHIE..." acts: a page of 9 then one of 5; exactly 9 "EX...": one full page.
    EXPECT_EQ(verifications::pages(tables, "ECHOGRAPHIE"), (std::vector<std::size_t>{9, 5}));
    // The hyphen and the space count as part of the prefix, while case and accents do not.
    EXPECT_EQ(verifications::pages(tables, "échographie-doppler d"), (std::vector<std::size_t>{5}));
    // With exactly nine acts the first page is full, so a second request is needed to learn that
    // there are no more. pages() stops on that empty page without recording its size, which gives
    // {9} and not {9, 0}.
    EXPECT_EQ(verifications::pages(tables, "EX"), (std::vector<std::size_t>{9}));
    EXPECT_TRUE(verifications::pages(tables, "XYZ").empty());
    // The text received is folded by the engine too.
    EXPECT_EQ(parPas("échographie", ""), parPas("ECHOGRAPHIE", ""));
    // The last argument limits the number of rows, and 0 means none, not unlimited.
    EXPECT_EQ(parPas("ECHOGRAPHIE", "", 3).size(), 3u);
    EXPECT_EQ(parPas("ECHOGRAPHIE", "", 0).size(), 0u);
}

TEST_F(Echantillon, LexicalSansEgardAuxAccentsNiALaCasse)
{
    // Besides accents and case, the list covers an accent typed where the label has none, "œ"
    // against "oe", two words in one term in another order than the label's, and apostrophes:
    // "d'une" is read as the words d and une, each of which must begin a word of the label. zzzz
    // must give an empty set on both sides.
    const std::vector<std::vector<std::string>> cas = {
        {"echo"}, {"ÉCHO"}, {"Doppler", "écho"}, {"écho", "doppler", "transcr"}, {"oeil"}, {"ŒIL"},
        {"craniotomie"}, {"crâniotomie"}, {"exérèse", "cervelet"}, {"cervelet exérèse"}, {"d'une"},
        {"l'encéphale"}, {"zzzz"},
    };
    for (const auto &termes : cas) {
        const std::string t1 = termes[0], t2 = termes.size() > 1 ? termes[1] : "", t3 = termes.size() > 2 ? termes[2] : "";
        SCOPED_TRACE(t1 + " / " + t2 + " / " + t3);
        int32_t r = -1;
        const Lignes<3> trouves = lexico(t1, t2, t3, {}, &r);
        EXPECT_EQ(r, static_cast<int32_t>(trouves.size()));
        // The reference is called without a vocabulary and knows only word beginnings, so it is
        // compared with the rows premierGroupe keeps and not with the whole answer.
        EXPECT_EQ(verifications::codes(premierGroupe(trouves)), reference::lexical(tables, termes));
    }
    EXPECT_EQ(lexico("ECHO").size(), 14u);
    // Best matches first: the shortest label holding the term comes before longer ones.
    const Lignes<3> oeil = lexico("oeil");
    // With a single row the first and the last would be the same, and the comparison below would
    // hold whatever the order.
    ASSERT_GE(oeil.size(), 2u);
    EXPECT_LE(oeil[0][1].size(), oeil.back()[1].size());
}

TEST_F(Echantillon, TermesHostilesSansEffetSurLaRequete)
{
    // The reference answer is taken before any hostile text is sent, and must not be empty: with
    // an empty set, the inclusion checks below would say very little.
    const std::set<std::string> echo = verifications::codes(premierGroupe(lexico("echo")));
    ASSERT_FALSE(echo.empty());
    // The list mixes pieces of SQL, full-text operators, a column filter, unbalanced quotes and
    // brackets, LIKE wildcards and punctuation that takes several bytes in UTF-8.
    const std::vector<std::string> hostiles = {
        "\"); DROP TABLE acte; --", "*", "NEAR(", "NEAR(echo", "\"", "\"\"", "echo\"", "-", "^", "(", ")", ":", "+",
        "AND", "OR", "NOT", "texte:echo", "{texte}", "' OR 1=1 --", "…", "«", "\\", "%", "_",
    };
    for (const std::string &h : hostiles) {
        SCOPED_TRACE(h);
        int32_t r = -1;
        lexico(h, "", "", {}, &r);
        EXPECT_GE(r, 0) << derniereErreur();
        // Beside a real term, a hostile one is either dropped or searched as plain text.
        const std::set<std::string> avec = verifications::codes(premierGroupe(lexico("echo", h, "", {}, &r)));
        EXPECT_GE(r, 0) << derniereErreur();
        // A second term can only narrow the search. Dropped, it leaves the echo set as it was;
        // searched as text, it gives a part of it. A code outside the set would mean the term had
        // changed the query itself.
        EXPECT_TRUE(std::includes(echo.begin(), echo.end(), avec.begin(), avec.end()));
        parPas(h, h, 9, {}, &r);
        EXPECT_GE(r, 0) << derniereErreur();
        parCode(h, h, h, {}, &r);
        EXPECT_GE(r, 0) << derniereErreur();
    }
    // Terms without a word character are dropped: the search is that of the other terms.
    EXPECT_EQ(verifications::codes(lexico("echo", "*", "\"")), echo);
    EXPECT_EQ(verifications::codes(lexico("-", "echo", "(")), echo);
    // One with letters is searched as plain text, never as query syntax.
    EXPECT_EQ(verifications::codes(lexico("NEAR(", "", "")), (std::set<std::string>{}));
    // When every term is dropped the search has nothing left to look for, and must return no row
    // rather than all acts.
    EXPECT_EQ(lexico("*", "", "").size(), 0u);
    // The database is still whole.
    EXPECT_EQ(verifications::codes(premierGroupe(lexico("echo"))), echo);
}

TEST_F(Echantillon, RechercheParLesLettresDuCode)
{
    const auto commencePar = [](const Lignes<3> &l, const std::string &debut, std::size_t pos = 0) {
        for (const auto &a : l)
            if (a[0].compare(pos, debut.size(), debut) != 0)
                return false;
        // An empty answer counts as a failure, otherwise a search that finds nothing would pass
        // every check of its letters.
        return !l.empty();
    };
    EXPECT_TRUE(commencePar(parCode("A", "", ""), "A"));
    EXPECT_TRUE(commencePar(parCode("aa", "f", "a"), "AAFA"));
    EXPECT_EQ(parCode("AA", "F", "A").size(), 8u);
    // In a code such as AAFA001 the first two letters come from the first field, the third from
    // the second and the fourth from the last. Q and M are therefore expected from position 2, and
    // M alone at position 3.
    EXPECT_TRUE(commencePar(parCode("", "Q", "M"), "QM", 2));
    EXPECT_TRUE(commencePar(parCode("", "", "M"), "M", 3));
    EXPECT_EQ(parCode("E", "Q", "M").size(), 6u);
    EXPECT_EQ(parCode("ZZ", "Z", "Z").size(), 0u);

    // "-" and a letter: the second topography letter alone, whatever the first.
    const auto secondeLettre = [](char lettre, const std::string &action) {
        // The expected set comes from the wider search with the action alone, keeping the codes
        // whose second letter matches. Codes come back padded with blanks, so each is cut at the
        // first blank before it is compared.
        std::set<std::string> attendu;
        for (const auto &a : parCode("", action, ""))
            if (a[0].size() > 1 && a[0][1] == lettre)
                attendu.insert(a[0].substr(0, a[0].find(' ')));
        return attendu;
    };
    const std::set<std::string> secondA = verifications::codes(parCode("-a", "", ""));
    EXPECT_EQ(secondA, secondeLettre('A', ""));
    // At least one code must begin with another letter than A; otherwise "-a" could have been read
    // as a plain first letter and still have given the expected codes.
    EXPECT_TRUE(std::any_of(secondA.begin(), secondA.end(), [](const std::string &c) { return c[0] != 'A'; }));
    EXPECT_EQ(verifications::codes(parCode("-E", "Q", "")), secondeLettre('E', "Q"));
    // Never a first letter, and no other use of the dash.
    EXPECT_TRUE(commencePar(parCode("-Z", "", ""), "Z", 1));
    EXPECT_EQ(parCode("-", "", "").size(), 0u);
    EXPECT_EQ(parCode("A-", "", "").size(), 0u);
}

TEST_F(Echantillon, FiltresActivitesPhasesSrtSpecialite)
{
    Filtres anesthesie;
    anesthesie.activites = "4";
    const std::set<std::string> a4 = verifications::codes(parCode("AA", "", "", anesthesie));
    EXPECT_TRUE(a4.count("AAFA001"));
    for (const std::string &c : a4)
        EXPECT_NE(texteActe(Activite_CCAM_K4, c).find('4'), std::string::npos) << c;
    Filtres aucune;
    // An empty list admits no activity, so nothing is found; it does not mean that the filter is
    // off.
    aucune.activites = "";
    EXPECT_EQ(parCode("AA", "", "", aucune).size(), 0u);
    Filtres phase2;
    phase2.phases = "2";
    EXPECT_EQ(verifications::codes(lexico("oesophage", "", "", phase2)), (std::set<std::string>{"HEAE001"}));
    EXPECT_EQ(verifications::codes(lexico("photochimiothérapie", "", "", phase2)), (std::set<std::string>{"FERP001"}));
    Filtres phase0;
    phase0.phases = "0";
    // The phase filter removes acts as well as keeping them: the oesophagus act found with phase 2
    // does not appear when only phase 0 is admitted.
    EXPECT_EQ(lexico("oesophage", "", "", phase0).size(), 0u);

    Filtres radiologie;
    radiologie.specialite = 6;
    EXPECT_EQ(verifications::codes(lexico("doppler", "", "", radiologie)),
              (std::set<std::string>{"BZQM003", "DGQM001", "DGQM002", "EBQM001", "EBQM002"}));
    Filtres generaliste; // not limited to a list: no restriction
    generaliste.specialite = 1;
    EXPECT_EQ(lexico("doppler", "", "", generaliste).size(), lexico("doppler").size());

    DeConnection_CCAM_K4();
    // The restriction to SRT acts is chosen when connecting, so the fixture's connection is closed
    // and opened again with 1. From here to the end of the test the searches are restricted.
    ASSERT_GT(connecter(iniEchantillon(), 1), 0);
    // Three empty fields put no condition on the code, so this lists every act the restriction
    // lets through. AAFA004, which answers 0 to IsSRT_CCAM_K4, must be missing.
    const std::set<std::string> srt = verifications::codes(parCode("", "", ""));
    EXPECT_EQ(srt.size(), 13u);
    EXPECT_FALSE(srt.count("AAFA004"));
    // The tree still lists every act.
    EXPECT_EQ(enfants(NoeudCode_CCAM_K4, "44").size(), 3u);
    Tableau<EnregistrementCCAM3> a;
    EXPECT_EQ(ListeCodesParSpecialite_CCAM_K4(6, &a.a), 7);
}

TEST_F(Echantillon, Specialites)
{
    const auto libelle = [](int32_t s, int32_t *type, int32_t *r) {
        Sortie l;
        *r = LibelleSpecialite_CCAM_K4(s, &l.s, type);
        return l.texte();
    };
    int32_t type = -1, r = -1;
    EXPECT_EQ(libelle(6, &type, &r), "RADIODIAGNOSTIC ET IMAGERIE MEDICALE");
    EXPECT_EQ(type, 1);
    EXPECT_EQ(libelle(1, &type, &r), "MEDECINE GENERALE");
    EXPECT_EQ(type, 0);
    for (int32_t s : {0, 99, -4}) {
        // The type is set to a wrong value before each call: for an unknown specialty the engine
        // has to write 0 itself, not just leave the variable alone.
        type = -1;
        EXPECT_EQ(libelle(s, &type, &r), "");
        EXPECT_EQ(type, 0);
        EXPECT_EQ(r, 0);
    }
    Tampon echo("BZQM001"), crane("AAFA001");
    EXPECT_GT(TestCodeSpecialite_CCAM_K4(echo.p(), 6), 0);
    EXPECT_EQ(TestCodeSpecialite_CCAM_K4(crane.p(), 6), 0);
    EXPECT_GT(TestCodeSpecialite_CCAM_K4(crane.p(), 10), 0); // by its chapter
    EXPECT_GT(TestCodeSpecialite_CCAM_K4(crane.p(), 1), 0);  // not limited
    // Specialty 0 has no label, yet the test of an act against it succeeds: it sets no limit, just
    // like specialty 1.
    EXPECT_GT(TestCodeSpecialite_CCAM_K4(crane.p(), 0), 0);

    Tableau<EnregistrementCCAM3> a;
    // The expected codes are worked out from the tables and not from the engine, and leave out
    // ended acts, which the list must not contain.
    const int32_t n = ListeCodesParSpecialite_CCAM_K4(10, &a.a);
    std::set<std::string> attendus;
    for (const reference::Acte &acte : tables.actes)
        if (acte.actif && acte.code[0] <= 'A') // chapter 1 of the sample: AAFA, AAQ, AEQ, AHL
            attendus.insert(acte.code);
    EXPECT_EQ(verifications::codes(lignes<3>(a.a, n)), attendus);
}

TEST_F(Echantillon, PrixALaDateParGrille)
{
    // A result of 1 comes with a price, -10 means that the question was understood but has no
    // price, and -5 that the date or the grid could not be read. prix is filled in only for the
    // first.
    struct Cas {
        const char *code, *date, *grille;
        int32_t resultat;
        const char *prix;
    };
    // The row in force is the latest one at the date asked, even when its cell for the grid is
    // empty. Grid 7 gives 647,32 on 20241231 and nothing the next day: the engine must not fall
    // back on the older amount.
    const std::vector<Cas> cas = {
        {"AAFA001", "20241231", "3", 1, "647,32"},   // before the change of 2025-01-01
        {"AAFA001", "20250101", "3", 1, "661,01"},   // on the day of the change
        {"AAFA001", "20250101", "003", 1, "661,01"}, // grid codes compare as numbers
        {"AAFA001", "20250101", " 4 ", 1, "602,84"},
        {"AAFA001", "20241231", "7", 1, "647,32"},
        {"AAFA001", "20250101", "7", -10, ""},       // the latest row's cell is empty: no price
        {"AAFA001", "20250101", "0", -10, ""},
        {"AAFA001", "20050101", "3", -10, ""},       // before any price
        {"AAFA001", "20250101", "25", -10, ""},      // a grid the data does not have
        {"FERP001", "20250101", "3", 1, "0,00"},     // no phase 0: its first phase; 0.00 is a price
        {"ZZZZ999", "20250101", "3", -10, ""},
        {"AAFA001", "2025-01-01", "3", -5, ""},
        {"AAFA001", "20251301", "3", -5, ""},
        {"AAFA001", "20250229", "3", -5, ""},        // not a day of the calendar
        {"AAFA001", "20240229", "3", 1, "647,32"},   // a leap day is one
        {"AAFA001", "20250431", "3", -5, ""},
        {"AAFA001", "20250101", "trois", -5, ""},
        {"AAFA001", "20250101", "", -5, ""},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::string(c.code) + " " + c.date + " grille « " + c.grille + " »");
        const Prix p = prix(c.code, c.date, c.grille);
        EXPECT_EQ(p.resultat, c.resultat) << derniereErreur();
        if (c.resultat > 0) {
            // The single row has to be there before its first field is read, hence an ASSERT.
            ASSERT_EQ(p.lignes.size(), 1u);
            EXPECT_EQ(p.lignes[0][0], c.prix);
        } else if (c.resultat == -10) {
            EXPECT_EQ(p.taille, 0u); // the array is left empty
        }
    }
    // The activity is read: AAFA001 has an anaesthesia price too.
    EXPECT_EQ(prix("AAFA001", "20250101", "3", 4).resultat, 1);
    // AAFA001 has activities 1 and 4 only, so activity 5 is a question without a price and not an
    // invalid argument.
    EXPECT_EQ(prix("AAFA001", "20250101", "3", 5).resultat, -10);
}

TEST_F(Echantillon, RegroupementsModificateursAssociations)
{
    const auto regroupement = [](const char *code, int32_t activite, const char *date, int32_t *r) {
        Tampon c(code), d(date);
        Tableau<EnregistrementCCAM3> a;
        *r = GetCodeRegroupement_CCAM_K4(c.p(), activite, d.p(), &a.a);
        return lignes<3>(a.a, *r);
    };
    int32_t r = 0;
    EXPECT_EQ(regroupement("AAFA001", 1, "20250101", &r), (Lignes<3>{{"ADC", "Actes de chirurgie", ""}}));
    EXPECT_EQ(regroupement("AAFA001", 4, "20250101", &r), (Lignes<3>{{"ADA", "Acte d anesthesie", ""}}));
    // An activity the act does not have, a date before any grouping and an unknown act all give 0
    // rows with result 0, where the price call would answer -10.
    EXPECT_EQ(regroupement("AAFA001", 5, "20250101", &r).size(), 0u);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(regroupement("AAFA001", 1, "20000101", &r).size(), 0u);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(regroupement("ZZZZ999", 1, "20250101", &r).size(), 0u);
    EXPECT_EQ(r, 0);

    Tableau<EnregistrementCCAM3> liste;
    const int32_t n = ListeModificateurs_CCAM_K4(&liste.a);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(lignes<3>(liste.a, n)[0][0], "4");

    Tampon code("AAFA001");
    Tableau<EnregistrementCCAM3> m1, m4;
    EXPECT_EQ(GetModificateurActe_CCAM_K4(code.p(), 1, &m1.a), 2);
    EXPECT_EQ(lignes<3>(m1.a, 2)[1][0], "K");
    EXPECT_EQ(GetModificateurActe_CCAM_K4(code.p(), 4, &m4.a), 1);

    const auto montants = [](const char *date, const char *grille) {
        Tampon d(date), g(grille);
        Tableau<EnregistrementCCAM4> a;
        const int32_t n = GetModificateurMontant_CCAM_K4(d.p(), g.p(), &a.a);
        // The rows are keyed by modifier code, so the checks below do not depend on the order in
        // which the engine returns them.
        std::map<std::string, std::array<std::string, 4>> parCode;
        for (const auto &l : lignes<4>(a.a, n))
            parCode[l[0]] = l;
        return parCode;
    };
    const auto en2016 = montants("20160101", "1");
    // Without this ASSERT, a missing modifier would make at() throw instead of giving a plain
    // failure.
    ASSERT_TRUE(en2016.count("7"));
    EXPECT_EQ(en2016.at("7")[3], "1,04");
    EXPECT_EQ(en2016.at("A")[2], "23,00");
    EXPECT_EQ(en2016.at("A")[1], "Anesthesie patient < 4 ans ou > 80 ans");
    // The value follows the date, 1,04 in 2016 and 1,06 in July 2017, and grid 001 is read as grid
    // 1. In 2018 modifier 7 has no row at all, rather than one with an empty value.
    EXPECT_EQ(montants("20170701", "001").at("7")[3], "1,06");
    EXPECT_EQ(montants("20180101", "1").count("7"), 0u);

    const auto associes = [](const char *date) {
        Tampon c("AAFA001"), d(date);
        Tableau<EnregistrementCCAM3> a;
        return verifications::codes(lignes<3>(a.a, ListeCodeAssociationActeDate_CCAM_K4(c.p(), 1, d.p(), &a.a)));
    };
    EXPECT_EQ(associes("20100101"), (std::set<std::string>{"AAQM002", "AEQM001"}));
    // AEQM001 may be associated in 2010 but no longer in 2020: associations are filtered by the
    // date too.
    EXPECT_EQ(associes("20200101"), (std::set<std::string>{"AAQM002"}));
}

TEST_F(Echantillon, Dictionnaires)
{
    // An empty key asks for the first level of a dictionary; a key taken from one answer asks for
    // the level below it.
    const Lignes<3> systemes = enfants(DicoTopographie_CCAM_K4, "");
    ASSERT_FALSE(systemes.empty());
    EXPECT_EQ(systemes[0][0], "A");
    EXPECT_EQ(systemes[0][1], "Système Nerveux");
    const Lignes<3> a = enfants(DicoTopographie_CCAM_K4, "A");
    ASSERT_FALSE(a.empty());
    for (const auto &t : a)
        EXPECT_TRUE(t[0].size() == 2 && t[0][0] == 'A') << t[0];

    const Lignes<3> acces = enfants(DicoModeAcces_CCAM_K4, "");
    ASSERT_FALSE(acces.empty());
    for (const auto &m : acces) {
        EXPECT_EQ(m[0].size(), 1u);
        for (const auto &terme : enfants(DicoModeAcces_CCAM_K4, m[0]))
            EXPECT_EQ(terme[0][0], m[0][0]) << terme[0];
    }

    // Four levels; the action letter belongs to the grouped actions and their terms only.
    std::map<int, int> avecAction, sansAction;
    // Walks the whole dictionary with a stack, keeping the level beside each key: the first
    // answers are level 1, their children level 2, and so on. Each key is then counted under its
    // level, according to whether it gives an action letter.
    std::vector<std::pair<std::string, int>> pile;
    for (const auto &n : enfants(DicoAction_CCAM_K4, ""))
        pile.push_back({n[0], 1});
    std::set<std::string> cles;
    while (!pile.empty()) {
        const auto [cle, niveau] = pile.back();
        pile.pop_back();
        EXPECT_TRUE(cles.insert(cle).second) << "clé en double " << cle;
        const std::string action = texteActe(ActionARendre_CCAM_K4, cle);
        (action.empty() ? sansAction : avecAction)[niveau]++;
        EXPECT_LE(action.size(), 1u);
        for (const auto &f : enfants(DicoAction_CCAM_K4, cle))
            pile.push_back({f[0], niveau + 1});
    }
    // count() is used because the [] operator would add an entry for level 1. The map is ordered,
    // so its last key, read further down, is the deepest level with an action letter.
    EXPECT_EQ(avecAction.count(1), 0u);
    EXPECT_GT(sansAction[1], 0);
    EXPECT_GT(avecAction[3] + avecAction[2], 0);
    EXPECT_EQ(sansAction[4], 0);
    EXPECT_EQ(avecAction.rbegin()->first, 4);
    EXPECT_EQ(texteActe(ActionARendre_CCAM_K4, "rien"), "");
}

TEST_F(Echantillon, Version)
{
    Sortie v, d;
    EXPECT_EQ(Version_CCAM_K4(&v.s, &d.s), 1);
    EXPECT_EQ(v.texte(), "Échantillon");
    EXPECT_EQ(d.texte(), "20250101"); // the latest date of the tables
}

} // namespace

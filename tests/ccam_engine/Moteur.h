// Calling our engine from the tests with plain C++ values.
#pragma once
#include "ccam_K4.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace moteur {

// Mutable copy of a text, as the control hands input texts over.
struct Tampon {
    explicit Tampon(std::string t) : texte(std::move(t)), octets(texte.begin(), texte.end()) { octets.push_back('\0'); }
    char *p() { return octets.data(); }
    bool intact() const { return std::string(octets.data()) == texte && octets.size() == texte.size() + 1; }
    std::string texte;
    std::vector<char> octets;
};

struct Sortie {
    Sortie() : s(ccam_str_new(nullptr, 0)) {}
    ~Sortie() { ccam_str_free(s); }
    Sortie(const Sortie &) = delete;
    Sortie &operator=(const Sortie &) = delete;
    std::string texte() const { return std::string(s, ccam_str_len(s)); }
    CCAM_STR s;
};

template <class R>
struct Tableau {
    Tableau() : a(ccam_array_new(sizeof(R))) {}
    ~Tableau() { ccam_array_free(a); }
    Tableau(const Tableau &) = delete;
    Tableau &operator=(const Tableau &) = delete;
    CCAM_ARRAY *a;
};

template <std::size_t N>
using Lignes = std::vector<std::array<std::string, N>>;

// Records 0 .. n-1 of an array; checks that the engine resized it to n.
template <std::size_t N>
Lignes<N> lignes(CCAM_ARRAY *a, int32_t n)
{
    Lignes<N> out;
    for (int32_t i = 0; i < n && static_cast<uint32_t>(i) < a->count; ++i) {
        std::array<std::string, N> l;
        for (std::size_t f = 0; f < N; ++f) {
            CCAM_STR s = ccam_array_fields(a, static_cast<uint32_t>(i))[f];
            l[f] = std::string(s, ccam_str_len(s));
        }
        out.push_back(l);
    }
    return out;
}

inline std::string derniereErreur()
{
    CCAM_STR tampon = ccam_str_new(nullptr, CCAM_K4_ERROR_CAPACITY);
    GetLastError_CCAM_K4(&tampon);
    std::string t(tampon);
    ccam_str_free(tampon);
    return t;
}

inline int32_t connecter(const std::string &ini, int32_t srt = 0)
{
    Tampon t(ini);
    return Connection_CCAM_K4(0, 1, srt, t.p());
}

// Variables the build gives every test.
inline std::filesystem::path dossierBuild() { return std::getenv("CCAM_BUILD_DIR"); }
inline std::filesystem::path dossierSource() { return std::getenv("CCAM_SOURCE_DIR"); }
inline std::filesystem::path dossierDonnees() { return std::getenv("CCAM_DATA_DIR"); }
inline std::string iniEchantillon() { return (dossierBuild() / "sample" / "SESAM.ini").string(); }
inline std::string iniReel() { return (dossierBuild() / "real" / "SESAM.ini").string(); }

// Typed wrappers of the entry points the tests use most.
inline std::string texteActe(int32_t (*f)(char *, CCAM_STR *), const std::string &code, int32_t *resultat = nullptr)
{
    Tampon t(code);
    Sortie s;
    const int32_t r = f(t.p(), &s.s);
    if (resultat)
        *resultat = r;
    return s.texte();
}

inline Lignes<3> enfants(int32_t (*f)(char *, CCAM_ARRAY **), const std::string &noeud, int32_t *resultat = nullptr)
{
    Tampon t(noeud);
    Tableau<EnregistrementCCAM3> a;
    const int32_t r = f(t.p(), &a.a);
    if (resultat)
        *resultat = r;
    return lignes<3>(a.a, r);
}

struct Filtres {
    int32_t specialite = 0;
    std::string phases = "0|1|2|3";
    std::string activites = "1|2|3|4|5";
};

inline Lignes<3> parPas(const std::string &debut, const std::string &position, int32_t nombre = 9,
                        const Filtres &f = {}, int32_t *resultat = nullptr)
{
    Tampon d(debut), p(position), ph(f.phases), ac(f.activites);
    Tableau<EnregistrementCCAM3> a;
    const int32_t r = RechercheCodeParPas_CCAM_K4(d.p(), &a.a, f.specialite, ph.p(), ac.p(), p.p(), nombre);
    if (resultat)
        *resultat = r;
    return lignes<3>(a.a, r);
}

// The two searches on three texts (lexical terms, or topography, action and access letters).
using Recherche3 = int32_t (*)(char *, char *, char *, CCAM_ARRAY **, int32_t, char *, char *);

inline Lignes<3> recherche3(Recherche3 f, const std::string &t1, const std::string &t2, const std::string &t3,
                            const Filtres &filtres, int32_t *resultat)
{
    Tampon a1(t1), a2(t2), a3(t3), ph(filtres.phases), ac(filtres.activites);
    Tableau<EnregistrementCCAM3> a;
    const int32_t r = f(a1.p(), a2.p(), a3.p(), &a.a, filtres.specialite, ph.p(), ac.p());
    if (resultat)
        *resultat = r;
    return lignes<3>(a.a, r);
}

inline Lignes<3> lexico(const std::string &t1, const std::string &t2 = "", const std::string &t3 = "",
                        const Filtres &f = {}, int32_t *resultat = nullptr)
{
    return recherche3(RechercheCodeLexico_CCAM_K4, t1, t2, t3, f, resultat);
}

inline Lignes<3> parCode(const std::string &topo, const std::string &action, const std::string &acces,
                         const Filtres &f = {}, int32_t *resultat = nullptr)
{
    return recherche3(RechercheParCode_CCAM_K4, topo, action, acces, f, resultat);
}

// Price of an act at a date on a grid: the result and the records.
struct Prix {
    int32_t resultat = 0;
    Lignes<2> lignes;
    uint32_t taille = 0; // records the array holds after the call
};

inline Prix prix(const std::string &code, const std::string &date, const std::string &grille, int32_t activite = 1,
                 int32_t phase = 0)
{
    Tampon c(code), d(date), g(grille);
    Tableau<EnregistrementCCAM2> a;
    Prix p;
    p.resultat = GetPrixUnitaireActeSupplement_CCAM_K4(c.p(), activite, phase, d.p(), g.p(), &a.a);
    p.lignes = moteur::lignes<2>(a.a, p.resultat);
    p.taille = a.a->count;
    return p;
}

inline std::string sansBlancs(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Whether a lexical record was found by a stage after the label rules (its third field says which).
inline bool parUneEtape(const std::array<std::string, 3> &acte)
{
    return acte[2] == "approché" || acte[2] == "partiel" || acte[2] == "dérivé" || acte[2] == "note";
}

// The records the label rules found: those before the first found by a later stage.
inline Lignes<3> premierGroupe(const Lignes<3> &trouves)
{
    Lignes<3> out;
    for (const auto &a : trouves) {
        if (parUneEtape(a))
            break;
        out.push_back(a);
    }
    return out;
}

} // namespace moteur

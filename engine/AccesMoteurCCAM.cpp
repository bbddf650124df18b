// One wrapper per entry point: bind, convert, call, check.

#include "AccesMoteurCCAM.h"

#include "ChargementMoteur.h"
#include "Frontiere.h"
#include "ccam_K4.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace ccam_K4 {

using detail::Controle;
using detail::TableauSortie;
using detail::TexteEntree;
using detail::TexteSortie;

// The entry point `nom`, bound at its first call and kept.
#define CCAM_ENTREE(nom)                                                                                               \
    static decltype(&::nom) lien_##nom = nullptr;                                                                      \
    auto *const entree = detail::lie(lien_##nom, #nom)

namespace {


// Entry points of the form (input text, output text).
template <typename F> int32_t texteVersTexte(F entree, const char *nom, QString &code, QString &sortie)
{
    sortie.clear();
    TexteEntree c(code);
    TexteSortie s;
    const int32_t r = entree(c.c(), s.h());
    c.rends();
    return Controle(nom, r).texte(s, sortie).fin();
}

// Entry points of the form (input text, record array).
template <typename F, typename R>
int32_t texteVersTableau(F entree, const char *nom, QString &texte, std::vector<R> &liste)
{
    liste.clear();
    TexteEntree t(texte);
    static_assert(std::is_same_v<R, Enregistrement3>);
    TableauSortie a(sizeof(EnregistrementCCAM3));
    const int32_t r = entree(t.c(), a.h());
    t.rends();
    return Controle(nom, r).enregistrements(a, liste).fin();
}

} // namespace

int32_t Connection_CCAM_K4(int32_t reserve, int32_t mode, int32_t useSrt, QString &cheminSesamIni)
{
    CCAM_ENTREE(Connection_CCAM_K4);
    TexteEntree chemin(cheminSesamIni);
    const int32_t r = entree(reserve, mode, useSrt, chemin.c());
    chemin.rends();
    return Controle("Connection_CCAM_K4", r).fin();
}

int32_t DeConnection_CCAM_K4()
{
    CCAM_ENTREE(DeConnection_CCAM_K4);
    return entree();
}

namespace {

// Length of the longest prefix of `octets` that does not end inside a UTF-8
// sequence.
qsizetype sansSequenceIncomplete(const char *octets, qsizetype n)
{
    qsizetype i = n;
    qsizetype suite = 0;
    while (i > 0 && suite < 3 && (static_cast<unsigned char>(octets[i - 1]) & 0xC0) == 0x80) {
        --i;
        ++suite;
    }
    if (i == 0)
        return n; // stray continuation bytes: nothing waits for more
    const unsigned char tete = static_cast<unsigned char>(octets[i - 1]);
    qsizetype attendus = -1;
    if ((tete & 0xE0) == 0xC0)
        attendus = 1;
    else if ((tete & 0xF0) == 0xE0)
        attendus = 2;
    else if ((tete & 0xF8) == 0xF0)
        attendus = 3;
    if (attendus < 0)
        return n;
    return suite < attendus ? i - 1 : n;
}

} // namespace

int32_t GetLastError_CCAM_K4(QString &texte)
{
    CCAM_ENTREE(GetLastError_CCAM_K4);
    texte.clear();
    CCAM_STR tampon = ccam_str_new(nullptr, CCAM_K4_ERROR_CAPACITY);
    if (tampon == nullptr)
        return -1;
    CCAM_STR handle = tampon;
    const int32_t r = entree(&handle);
    // An engine that replaced the handle broke the rule; read what it left but
    // never free the buffer twice.
    const char *lu = handle != nullptr ? handle : "";
    const uint32_t capacite = handle == tampon ? CCAM_K4_ERROR_CAPACITY : ccam_str_len(handle);
    const void *nul = std::memchr(lu, '\0', capacite);
    const qsizetype n = nul != nullptr ? static_cast<const char *>(nul) - lu : static_cast<qsizetype>(capacite);
    texte = QString::fromUtf8(lu, sansSequenceIncomplete(lu, std::min<qsizetype>(n, CCAM_K4_ERROR_CAPACITY)));
    if (handle != tampon)
        ccam_str_free(handle);
    else
        ccam_str_free(tampon);
    return r;
}

int32_t Libelle_CCAM_K4(QString &code, QString &libelle)
{
    CCAM_ENTREE(Libelle_CCAM_K4);
    return texteVersTexte(entree, "Libelle_CCAM_K4", code, libelle);
}

int32_t LibelleLong_CCAM_K4(QString &code, QString &libelle)
{
    CCAM_ENTREE(LibelleLong_CCAM_K4);
    return texteVersTexte(entree, "LibelleLong_CCAM_K4", code, libelle);
}

int32_t Note_CCAM_K4(QString &code, QString &note)
{
    CCAM_ENTREE(Note_CCAM_K4);
    return texteVersTexte(entree, "Note_CCAM_K4", code, note);
}

int32_t NoteNoeud_CCAM_K4(int32_t noeud, QString &note)
{
    CCAM_ENTREE(NoteNoeud_CCAM_K4);
    note.clear();
    TexteSortie s;
    const int32_t r = entree(noeud, s.h());
    return Controle("NoteNoeud_CCAM_K4", r).texte(s, note).fin();
}

int32_t Type_CCAM_K4(QString &code, int32_t &type, QString &libelle)
{
    CCAM_ENTREE(Type_CCAM_K4);
    libelle.clear();
    TexteEntree c(code);
    TexteSortie s;
    int32_t t = type;
    const int32_t r = entree(c.c(), &t, s.h());
    c.rends();
    type = t;
    return Controle("Type_CCAM_K4", r).texte(s, libelle).fin();
}

int32_t ArborescenceCode_CCAM_K4(QString &code, QString &chemin)
{
    CCAM_ENTREE(ArborescenceCode_CCAM_K4);
    return texteVersTexte(entree, "ArborescenceCode_CCAM_K4", code, chemin);
}

int32_t Activite_CCAM_K4(QString &code, QString &activites)
{
    CCAM_ENTREE(Activite_CCAM_K4);
    return texteVersTexte(entree, "Activite_CCAM_K4", code, activites);
}

int32_t Phase_CCAM_K4(QString &code, QString &phases)
{
    CCAM_ENTREE(Phase_CCAM_K4);
    return texteVersTexte(entree, "Phase_CCAM_K4", code, phases);
}

int32_t ActionARendre_CCAM_K4(QString &noeud, QString &action)
{
    CCAM_ENTREE(ActionARendre_CCAM_K4);
    return texteVersTexte(entree, "ActionARendre_CCAM_K4", noeud, action);
}

int32_t IsSRT_CCAM_K4(QString &code)
{
    CCAM_ENTREE(IsSRT_CCAM_K4);
    TexteEntree c(code);
    const int32_t r = entree(c.c());
    c.rends();
    return Controle("IsSRT_CCAM_K4", r).fin();
}

int32_t LibelleSpecialite_CCAM_K4(int32_t specialite, QString &libelle, int32_t &type)
{
    CCAM_ENTREE(LibelleSpecialite_CCAM_K4);
    libelle.clear();
    TexteSortie s;
    int32_t t = type;
    const int32_t r = entree(specialite, s.h(), &t);
    type = t;
    return Controle("LibelleSpecialite_CCAM_K4", r).texte(s, libelle).fin();
}

int32_t TestCodeSpecialite_CCAM_K4(QString &code, int32_t specialite)
{
    CCAM_ENTREE(TestCodeSpecialite_CCAM_K4);
    TexteEntree c(code);
    const int32_t r = entree(c.c(), specialite);
    c.rends();
    return Controle("TestCodeSpecialite_CCAM_K4", r).fin();
}

int32_t ListeCodesParSpecialite_CCAM_K4(int32_t specialite, std::vector<Enregistrement3> &actes)
{
    CCAM_ENTREE(ListeCodesParSpecialite_CCAM_K4);
    actes.clear();
    TableauSortie a(sizeof(EnregistrementCCAM3));
    const int32_t r = entree(specialite, a.h());
    return Controle("ListeCodesParSpecialite_CCAM_K4", r).enregistrements(a, actes).fin();
}

int32_t Version_CCAM_K4(QString &version, QString &date)
{
    CCAM_ENTREE(Version_CCAM_K4);
    version.clear();
    date.clear();
    TexteSortie v, d;
    const int32_t r = entree(v.h(), d.h());
    return Controle("Version_CCAM_K4", r).texte(v, version).texte(d, date).fin();
}

int32_t ArbreNoeudCode_CCAM_K4(QString &noeud, std::vector<Enregistrement3> &noeuds)
{
    CCAM_ENTREE(ArbreNoeudCode_CCAM_K4);
    return texteVersTableau(entree, "ArbreNoeudCode_CCAM_K4", noeud, noeuds);
}

int32_t NoeudCode_CCAM_K4(QString &noeud, std::vector<Enregistrement3> &actes)
{
    CCAM_ENTREE(NoeudCode_CCAM_K4);
    return texteVersTableau(entree, "NoeudCode_CCAM_K4", noeud, actes);
}

int32_t DicoAction_CCAM_K4(QString &parent, std::vector<Enregistrement3> &entrees)
{
    CCAM_ENTREE(DicoAction_CCAM_K4);
    return texteVersTableau(entree, "DicoAction_CCAM_K4", parent, entrees);
}

int32_t DicoModeAcces_CCAM_K4(QString &parent, std::vector<Enregistrement3> &entrees)
{
    CCAM_ENTREE(DicoModeAcces_CCAM_K4);
    return texteVersTableau(entree, "DicoModeAcces_CCAM_K4", parent, entrees);
}

int32_t DicoTopographie_CCAM_K4(QString &parent, std::vector<Enregistrement3> &entrees)
{
    CCAM_ENTREE(DicoTopographie_CCAM_K4);
    return texteVersTableau(entree, "DicoTopographie_CCAM_K4", parent, entrees);
}

int32_t ListeModificateurs_CCAM_K4(std::vector<Enregistrement3> &modificateurs)
{
    CCAM_ENTREE(ListeModificateurs_CCAM_K4);
    modificateurs.clear();
    TableauSortie a(sizeof(EnregistrementCCAM3));
    const int32_t r = entree(a.h());
    return Controle("ListeModificateurs_CCAM_K4", r).enregistrements(a, modificateurs).fin();
}

int32_t GetModificateurActe_CCAM_K4(QString &code, int32_t activite, std::vector<Enregistrement3> &modificateurs)
{
    CCAM_ENTREE(GetModificateurActe_CCAM_K4);
    modificateurs.clear();
    TexteEntree c(code);
    TableauSortie a(sizeof(EnregistrementCCAM3));
    const int32_t r = entree(c.c(), activite, a.h());
    c.rends();
    return Controle("GetModificateurActe_CCAM_K4", r).enregistrements(a, modificateurs).fin();
}

int32_t ListeCodeAssociationActeDate_CCAM_K4(QString &code, int32_t activite, QString &date,
                                             std::vector<Enregistrement3> &actes)
{
    CCAM_ENTREE(ListeCodeAssociationActeDate_CCAM_K4);
    actes.clear();
    TexteEntree c(code), d(date);
    TableauSortie a(sizeof(EnregistrementCCAM3));
    const int32_t r = entree(c.c(), activite, d.c(), a.h());
    c.rends();
    d.rends();
    return Controle("ListeCodeAssociationActeDate_CCAM_K4", r).enregistrements(a, actes).fin();
}

int32_t GetCodeRegroupement_CCAM_K4(QString &code, int32_t activite, QString &date,
                                    std::vector<Enregistrement3> &regroupements)
{
    CCAM_ENTREE(GetCodeRegroupement_CCAM_K4);
    regroupements.clear();
    TexteEntree c(code), d(date);
    TableauSortie a(sizeof(EnregistrementCCAM3));
    const int32_t r = entree(c.c(), activite, d.c(), a.h());
    c.rends();
    d.rends();
    return Controle("GetCodeRegroupement_CCAM_K4", r).enregistrements(a, regroupements).fin();
}

int32_t GetPrixUnitaireActeSupplement_CCAM_K4(QString &code, int32_t activite, int32_t phase, QString &date,
                                              QString &grille, std::vector<Enregistrement2> &prix)
{
    CCAM_ENTREE(GetPrixUnitaireActeSupplement_CCAM_K4);
    prix.clear();
    TexteEntree c(code), d(date), g(grille);
    TableauSortie a(sizeof(EnregistrementCCAM2));
    const int32_t r = entree(c.c(), activite, phase, d.c(), g.c(), a.h());
    c.rends();
    d.rends();
    g.rends();
    return Controle("GetPrixUnitaireActeSupplement_CCAM_K4", r).enregistrements(a, prix).fin();
}

int32_t GetModificateurMontant_CCAM_K4(QString &date, QString &grille, std::vector<Enregistrement4> &montants)
{
    CCAM_ENTREE(GetModificateurMontant_CCAM_K4);
    montants.clear();
    TexteEntree d(date), g(grille);
    TableauSortie a(sizeof(EnregistrementCCAM4));
    const int32_t r = entree(d.c(), g.c(), a.h());
    d.rends();
    g.rends();
    return Controle("GetModificateurMontant_CCAM_K4", r).enregistrements(a, montants).fin();
}

int32_t RechercheCodeParPas_CCAM_K4(QString &debut, std::vector<Enregistrement3> &actes, int32_t specialite,
                                    QString &phases, QString &activites, QString &position, int32_t nombre)
{
    CCAM_ENTREE(RechercheCodeParPas_CCAM_K4);
    actes.clear();
    TexteEntree d(debut), ph(phases), ac(activites), po(position);
    TableauSortie a(sizeof(EnregistrementCCAM3));
    const int32_t r = entree(d.c(), a.h(), specialite, ph.c(), ac.c(), po.c(), nombre);
    d.rends();
    ph.rends();
    ac.rends();
    po.rends();
    return Controle("RechercheCodeParPas_CCAM_K4", r).enregistrements(a, actes).fin();
}

namespace {

template <typename F>
int32_t rechercheTroisTermes(F entree, const char *nom, QString &t1, QString &t2, QString &t3,
                             std::vector<Enregistrement3> &actes, int32_t specialite, QString &phases,
                             QString &activites)
{
    actes.clear();
    TexteEntree a1(t1), a2(t2), a3(t3), ph(phases), ac(activites);
    TableauSortie a(sizeof(EnregistrementCCAM3));
    const int32_t r = entree(a1.c(), a2.c(), a3.c(), a.h(), specialite, ph.c(), ac.c());
    a1.rends();
    a2.rends();
    a3.rends();
    ph.rends();
    ac.rends();
    return Controle(nom, r).enregistrements(a, actes).fin();
}

} // namespace

int32_t RechercheCodeLexico_CCAM_K4(QString &terme1, QString &terme2, QString &terme3,
                                    std::vector<Enregistrement3> &actes, int32_t specialite, QString &phases,
                                    QString &activites)
{
    CCAM_ENTREE(RechercheCodeLexico_CCAM_K4);
    return rechercheTroisTermes(entree, "RechercheCodeLexico_CCAM_K4", terme1, terme2, terme3, actes, specialite,
                                phases, activites);
}

int32_t RechercheParCode_CCAM_K4(QString &topographie, QString &action, QString &modeAcces,
                                 std::vector<Enregistrement3> &actes, int32_t specialite, QString &phases,
                                 QString &activites)
{
    CCAM_ENTREE(RechercheParCode_CCAM_K4);
    return rechercheTroisTermes(entree, "RechercheParCode_CCAM_K4", topographie, action, modeAcces, actes,
                                specialite, phases, activites);
}

} // namespace ccam_K4

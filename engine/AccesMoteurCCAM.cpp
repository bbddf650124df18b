// One wrapper per entry point: bind, convert, call, check.

#include "AccesMoteurCCAM.h"

#include "ChargementMoteur.h"
#include "Frontiere.h"
#include "ccam_K4.h"

#include <algorithm>
#include <cstring>

namespace ccam_K4 {

using detail::appelle;
using detail::Entree;
using detail::Sortie;
using detail::SortieNombre;
using detail::Tableau;

// Calls the entry point `nom`, bound at its first call and kept, with the
// arguments given as adapters of Frontiere.h. Binding comes first, so that a
// missing entry point leaves the outputs as they were.
#define CCAM_APPEL(nom, ...)                                                                                           \
    static decltype(&::nom) lien_##nom = nullptr;                                                                      \
    auto *const entree = detail::lie(lien_##nom, #nom);                                                                \
    return appelle(entree, #nom, __VA_ARGS__)

namespace {

// Shared by lieFermeture() and DeConnection_CCAM_K4(), where the other entry points keep their
// pointer in a static of their own wrapper. ConnexionMoteurCCAM has it filled before opening, so
// its destructor finds the closing call already bound. The leading :: picks the C entry point,
// since the wrapper in this namespace has the same name.
decltype(&::DeConnection_CCAM_K4) lienDeConnection = nullptr;

// Length of the longest prefix of `octets` that does not end inside a UTF-8
// sequence.
qsizetype sansSequenceIncomplete(const char *octets, qsizetype n)
{
    // Steps back over the trailing continuation bytes (10xxxxxx), three at most since no UTF-8
    // sequence has more, to reach the byte that should lead them.
    qsizetype i = n;
    qsizetype suite = 0;
    while (i > 0 && suite < 3 && (static_cast<unsigned char>(octets[i - 1]) & 0xC0) == 0x80) {
        --i;
        ++suite;
    }
    if (i == 0)
        return n; // stray continuation bytes: nothing waits for more
    const unsigned char tete = static_cast<unsigned char>(octets[i - 1]);
    // Stays -1 for a byte that opens no multi-byte sequence, such as ASCII or a fourth
    // continuation byte; nothing is cut then.
    qsizetype attendus = -1;
    if ((tete & 0xE0) == 0xC0)
        attendus = 1;
    else if ((tete & 0xF0) == 0xE0)
        attendus = 2;
    else if ((tete & 0xF8) == 0xF0)
        attendus = 3;
    if (attendus < 0)
        return n;
    // The euro sign is E2 82 AC. Cut after 82, suite is 1 and attendus 2, so both bytes go and the
    // length falls from 2 to 0. Whole, suite is 2 and all 3 bytes stay.
    return suite < attendus ? i - 1 : n;
}

} // namespace

// Binds without calling, so a missing closing entry point throws before the engine is opened
// rather than after.
void detail::lieFermeture() { detail::lie(lienDeConnection, "DeConnection_CCAM_K4"); }

// ConnexionMoteurCCAM counts the engine as open only on a result above 0, and then owes it one
// DeConnection_CCAM_K4().
int32_t Connection_CCAM_K4(int32_t reserve, int32_t mode, int32_t useSrt, QString &cheminSesamIni)
{
    CCAM_APPEL(Connection_CCAM_K4, reserve, mode, useSrt, Entree(cheminSesamIni));
}

// Written out because CCAM_APPEL needs at least one argument after the name, and would bind a
// static of its own that lieFermeture() could not fill.
int32_t DeConnection_CCAM_K4() { return detail::lie(lienDeConnection, "DeConnection_CCAM_K4")(); }

// Does without CCAM_APPEL: the engine writes into a buffer of fixed capacity allocated here, and
// the end of the text has to be found afterwards.
int32_t GetLastError_CCAM_K4(QString &texte)
{
    static decltype(&::GetLastError_CCAM_K4) lien = nullptr;
    auto *const entree = detail::lie(lien, "GetLastError_CCAM_K4");
    texte.clear();
    CCAM_STR tampon = ccam_str_new(nullptr, CCAM_K4_ERROR_CAPACITY);
    // Without a buffer the engine is not called; the caller gets -1 and an empty text.
    if (tampon == nullptr)
        return -1;
    // The engine gets the address of this copy, so tampon can still tell afterwards whether the
    // handle was replaced.
    CCAM_STR handle = tampon;
    const int32_t r = entree(&handle);
    // An engine that replaced the handle broke the rule; read what it left but
    // never free the buffer twice.
    const char *lu = handle != nullptr ? handle : "";
    // A replaced handle need not have the capacity asked for, so its own length bounds the search
    // for the NUL.
    const uint32_t capacite = handle == tampon ? CCAM_K4_ERROR_CAPACITY : ccam_str_len(handle);
    const void *nul = std::memchr(lu, '\0', capacite);
    const qsizetype n = nul != nullptr ? static_cast<const char *>(nul) - lu : static_cast<qsizetype>(capacite);
    // The cap comes before the trim, since cutting at the capacity can itself split a character.
    // The QString takes its copy before the bytes are freed.
    texte = QString::fromUtf8(lu, sansSequenceIncomplete(lu, std::min<qsizetype>(n, CCAM_K4_ERROR_CAPACITY)));
    ccam_str_free(handle);
    return r;
}

// The code is not const because Entree copies the engine's buffer back into it. Callers that need
// theirs unchanged pass a copy, as the libelle() helper behind LibelleActe does.
int32_t Libelle_CCAM_K4(QString &code, QString &libelle)
{
    CCAM_APPEL(Libelle_CCAM_K4, Entree(code), Sortie(libelle));
}

int32_t LibelleLong_CCAM_K4(QString &code, QString &libelle)
{
    CCAM_APPEL(LibelleLong_CCAM_K4, Entree(code), Sortie(libelle));
}

int32_t Note_CCAM_K4(QString &code, QString &note) { CCAM_APPEL(Note_CCAM_K4, Entree(code), Sortie(note)); }

// The node is a number here and goes through unconverted; the other node calls take it as text.
int32_t NoteNoeud_CCAM_K4(int32_t noeud, QString &note) { CCAM_APPEL(NoteNoeud_CCAM_K4, noeud, Sortie(note)); }

int32_t Type_CCAM_K4(QString &code, int32_t &type, QString &libelle)
{
    CCAM_APPEL(Type_CCAM_K4, Entree(code), SortieNombre(type), Sortie(libelle));
}

int32_t ArborescenceCode_CCAM_K4(QString &code, QString &chemin)
{
    CCAM_APPEL(ArborescenceCode_CCAM_K4, Entree(code), Sortie(chemin));
}

int32_t Activite_CCAM_K4(QString &code, QString &activites)
{
    CCAM_APPEL(Activite_CCAM_K4, Entree(code), Sortie(activites));
}

int32_t Phase_CCAM_K4(QString &code, QString &phases) { CCAM_APPEL(Phase_CCAM_K4, Entree(code), Sortie(phases)); }

int32_t ActionARendre_CCAM_K4(QString &noeud, QString &action)
{
    CCAM_APPEL(ActionARendre_CCAM_K4, Entree(noeud), Sortie(action));
}

// There is no output argument: the answer is the result itself.
int32_t IsSRT_CCAM_K4(QString &code) { CCAM_APPEL(IsSRT_CCAM_K4, Entree(code)); }

// The text comes before the type here and after it in Type_CCAM_K4; the adapters must keep the
// order of the C declaration.
int32_t LibelleSpecialite_CCAM_K4(int32_t specialite, QString &libelle, int32_t &type)
{
    CCAM_APPEL(LibelleSpecialite_CCAM_K4, specialite, Sortie(libelle), SortieNombre(type));
}

int32_t TestCodeSpecialite_CCAM_K4(QString &code, int32_t specialite)
{
    CCAM_APPEL(TestCodeSpecialite_CCAM_K4, Entree(code), specialite);
}

int32_t ListeCodesParSpecialite_CCAM_K4(int32_t specialite, std::vector<Enregistrement3> &actes)
{
    CCAM_APPEL(ListeCodesParSpecialite_CCAM_K4, specialite, Tableau(actes));
}

// Both texts are outputs here, while the date of the calls below is an input.
int32_t Version_CCAM_K4(QString &version, QString &date)
{
    CCAM_APPEL(Version_CCAM_K4, Sortie(version), Sortie(date));
}

int32_t ArbreNoeudCode_CCAM_K4(QString &noeud, std::vector<Enregistrement3> &noeuds)
{
    CCAM_APPEL(ArbreNoeudCode_CCAM_K4, Entree(noeud), Tableau(noeuds));
}

int32_t NoeudCode_CCAM_K4(QString &noeud, std::vector<Enregistrement3> &actes)
{
    CCAM_APPEL(NoeudCode_CCAM_K4, Entree(noeud), Tableau(actes));
}

int32_t DicoAction_CCAM_K4(QString &parent, std::vector<Enregistrement3> &entrees)
{
    CCAM_APPEL(DicoAction_CCAM_K4, Entree(parent), Tableau(entrees));
}

int32_t DicoModeAcces_CCAM_K4(QString &parent, std::vector<Enregistrement3> &entrees)
{
    CCAM_APPEL(DicoModeAcces_CCAM_K4, Entree(parent), Tableau(entrees));
}

int32_t DicoTopographie_CCAM_K4(QString &parent, std::vector<Enregistrement3> &entrees)
{
    CCAM_APPEL(DicoTopographie_CCAM_K4, Entree(parent), Tableau(entrees));
}

int32_t ListeModificateurs_CCAM_K4(std::vector<Enregistrement3> &modificateurs)
{
    CCAM_APPEL(ListeModificateurs_CCAM_K4, Tableau(modificateurs));
}

int32_t GetModificateurActe_CCAM_K4(QString &code, int32_t activite, std::vector<Enregistrement3> &modificateurs)
{
    CCAM_APPEL(GetModificateurActe_CCAM_K4, Entree(code), activite, Tableau(modificateurs));
}

int32_t ListeCodeAssociationActeDate_CCAM_K4(QString &code, int32_t activite, QString &date,
                                             std::vector<Enregistrement3> &actes)
{
    CCAM_APPEL(ListeCodeAssociationActeDate_CCAM_K4, Entree(code), activite, Entree(date), Tableau(actes));
}

int32_t GetCodeRegroupement_CCAM_K4(QString &code, int32_t activite, QString &date,
                                    std::vector<Enregistrement3> &regroupements)
{
    CCAM_APPEL(GetCodeRegroupement_CCAM_K4, Entree(code), activite, Entree(date), Tableau(regroupements));
}

// Activity and phase are single numbers here, while the searches below take them as texts.
int32_t GetPrixUnitaireActeSupplement_CCAM_K4(QString &code, int32_t activite, int32_t phase, QString &date,
                                              QString &grille, std::vector<Enregistrement2> &prix)
{
    CCAM_APPEL(GetPrixUnitaireActeSupplement_CCAM_K4, Entree(code), activite, phase, Entree(date), Entree(grille),
               Tableau(prix));
}

int32_t GetModificateurMontant_CCAM_K4(QString &date, QString &grille, std::vector<Enregistrement4> &montants)
{
    CCAM_APPEL(GetModificateurMontant_CCAM_K4, Entree(date), Entree(grille), Tableau(montants));
}

// The position is an Entree, not a Sortie: its value reaches the engine, and what the engine
// leaves in it comes back to the caller.
int32_t RechercheCodeParPas_CCAM_K4(QString &debut, std::vector<Enregistrement3> &actes, int32_t specialite,
                                    QString &phases, QString &activites, QString &position, int32_t nombre)
{
    CCAM_APPEL(RechercheCodeParPas_CCAM_K4, Entree(debut), Tableau(actes), specialite, Entree(phases),
               Entree(activites), Entree(position), nombre);
}

int32_t RechercheCodeLexico_CCAM_K4(QString &terme1, QString &terme2, QString &terme3,
                                    std::vector<Enregistrement3> &actes, int32_t specialite, QString &phases,
                                    QString &activites)
{
    CCAM_APPEL(RechercheCodeLexico_CCAM_K4, Entree(terme1), Entree(terme2), Entree(terme3), Tableau(actes),
               specialite, Entree(phases), Entree(activites));
}

// The three criteria share one type, so the compiler would not notice two of them swapped.
int32_t RechercheParCode_CCAM_K4(QString &topographie, QString &action, QString &modeAcces,
                                 std::vector<Enregistrement3> &actes, int32_t specialite, QString &phases,
                                 QString &activites)
{
    CCAM_APPEL(RechercheParCode_CCAM_K4, Entree(topographie), Entree(action), Entree(modeAcces), Tableau(actes),
               specialite, Entree(phases), Entree(activites));
}

} // namespace ccam_K4

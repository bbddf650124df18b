// One read-only connection to a CCAM database, with its prepared statements.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ccam {

// Statements of the engine, prepared at their first use on a connection.
enum class Req {
    Meta, Acte, Arbre, NoeudActes, Parent, NoteNoeud, TypeActe,
    Specialite, SpecialiteActe, ListeSpecialite, Modificateurs, ModificateursActe, ModificateursMontant,
    Associations, Regroupement, ExisteRegroupement, Tarif, PremierePhase, ExisteTarif,
    Dico, Action, ParPas, ParPasApres, Lexico, ParCode, MotsConnus,
    CodesDebut, ParPasCode, RangsLexico, ClesLexique, ActesLexique, NombreActes, LexicoIds, VocabulaireTout, ActesIndexes,
    Nombre
};

class Requete;

// What the lexical search ranks and filters an act in force on: its indexed
// forms (acte_lexique) and its filter columns.
struct ActeIndexe {
    bool present = false;
    std::size_t debut = 0, fin = 0; // its forms in Base::positionsActes()
    std::int64_t longueur = 0, ordre = 0, activites = 0, phases = 0, srt = 0;
};

class Base {
public:
    // Opens the file read-only after checking from its header that it is a
    // CCAM database of our schema version; throws ErreurMoteur with a French
    // text otherwise.
    explicit Base(const std::string &chemin);
    ~Base();
    Base(const Base &) = delete;
    Base &operator=(const Base &) = delete;

    Requete requete(Req id);
    const std::string &chemin() const { return chemin_; }
    [[noreturn]] void echec(const char *quoi) const;

    // Words of the index and of the vocabulary, read at the first search
    // that needs them and kept while the connection is open.
    const std::vector<std::string> &motsConnus();
    // The vocabulary (key, terms), sorted by key, each key's rows in the
    // table's order; read at the first search that needs it.
    const std::vector<std::pair<std::string, std::string>> &vocabulaire();
    // Every act in force by id (absent ids not present), read at the first
    // search that needs them; their forms end to end in positionsActes().
    const std::vector<ActeIndexe> &actesIndexes();
    const std::string &positionsActes() const { return positionsActes_; }

private:
    void fermer();

    sqlite3 *db_ = nullptr;
    std::string chemin_;
    std::array<sqlite3_stmt *, static_cast<std::size_t>(Req::Nombre)> cache_{};
    std::vector<std::string> motsConnus_;
    bool motsConnusLus_ = false;
    std::vector<std::pair<std::string, std::string>> vocabulaire_;
    bool vocabulaireLu_ = false;
    std::vector<ActeIndexe> actesIndexes_;
    std::string positionsActes_;
    bool actesIndexesLus_ = false;
};

// A prepared statement borrowed from the cache; reset when it goes.
class Requete {
public:
    Requete(Base &base, sqlite3_stmt *stmt) : base_(base), stmt_(stmt) {}
    ~Requete();
    Requete(const Requete &) = delete;
    Requete &operator=(const Requete &) = delete;

    Requete &lier(int index, std::int64_t valeur);
    Requete &lier(int index, std::string_view valeur);
    bool ligne(); // next row; false at the end
    std::int64_t entier(int colonne) const;
    std::string_view texte(int colonne) const;
    bool nul(int colonne) const;
    int colonnes() const;

private:
    Base &base_;
    sqlite3_stmt *stmt_;
};

} // namespace ccam

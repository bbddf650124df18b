/*
 * Opens a database file read-only and lends out its prepared statements. The constructor checks
 * the header before SQLite sees the file; requete then prepares a statement at first use, keeps it
 * in cache_ and wraps it in a Requete, whose destructor readies it for the next borrower. Two live
 * Requete objects on the same Req would share one cursor, so one must end before the next begins.
 * motsConnus, vocabulaire and actesIndexes read their rows once and keep them. Nothing here locks
 * and the connection is opened with NOMUTEX, so threads must not use one Base at the same time.
 */
#include "Base.h"

#include "../commun/Schema.h"
#include "Erreur.h"
#include "Requetes.h"

#include <sqlite3.h>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ccam {

namespace {

// Identity of the file from its SQLite header (100 bytes): the magic string,
// then user_version at offset 60 and application_id at 68, big-endian. Read
// directly, so that opening parses no schema beyond what the first query needs.
struct Entete {
    bool sqlite = false;
    std::int64_t version = 0, identifiant = 0;
};

Entete lireEntete(const std::string &chemin)
{
    Entete e;
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return e;
    unsigned char octets[100];
    const ssize_t lus = ::pread(fd, octets, sizeof octets, 0);
    ::close(fd);
    // The 16 bytes compared include the literal's final zero, which belongs to the SQLite magic
    // string.
    if (lus != static_cast<ssize_t>(sizeof octets) || std::memcmp(octets, "SQLite format 3", 16) != 0)
        return e;
    const auto mot = [&](int offset) {
        // Bytes are widened to unsigned 32 bits before the shift, so a top byte of 0x80 or more
        // does not overflow an int. The bytes 00 00 01 02 give 258.
        return static_cast<std::int32_t>((std::uint32_t{octets[offset]} << 24) | (std::uint32_t{octets[offset + 1]} << 16) |
                                         (std::uint32_t{octets[offset + 2]} << 8) | std::uint32_t{octets[offset + 3]});
    };
    e.sqlite = true;
    e.version = mot(60);
    e.identifiant = mot(68);
    return e;
}

// Escapes the path for use in a URI: "a b?.db" becomes "a%20b%3F.db". A bare '?' would otherwise
// start the parameters and cut the file name short.
std::string uriImmuable(const std::string &chemin)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : chemin) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xF];
        }
    }
    return uri + "?immutable=1";
}

} // namespace

Base::Base(const std::string &chemin) : chemin_(chemin)
{
    struct stat info {};
    if (::stat(chemin.c_str(), &info) != 0)
        throw ErreurMoteur(kBaseInvalide, "Base CCAM introuvable : " + chemin);
    if (!S_ISREG(info.st_mode))
        throw ErreurMoteur(kBaseInvalide, "Base CCAM illisible (ce n'est pas un fichier) : " + chemin);
    const Entete entete = lireEntete(chemin);
    if (!entete.sqlite)
        throw ErreurMoteur(kBaseInvalide, "Base CCAM illisible ou endommagée : " + chemin);
    if (entete.identifiant != schema::identifiant)
        throw ErreurMoteur(kBaseInvalide, "Ce fichier n'est pas une base CCAM : " + chemin);
    if (entete.version != schema::version)
        throw ErreurMoteur(kBaseInvalide, "Base CCAM d'un format non pris en charge (version " +
                                              std::to_string(entete.version) + ", attendue " +
                                              std::to_string(schema::version) + ") : " + chemin);
    // The import replaces a database by renaming a new file over it, never by
    // writing into it: an open file never changes, so SQLite may skip its
    // locks and change checks on every statement.
    if (sqlite3_open_v2(uriImmuable(chemin).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails, and the destructor does not run
        // for a constructor that throws, so it is closed here.
        fermer();
        throw ErreurMoteur(kBaseInvalide, "Base CCAM illisible : " + chemin);
    }
    // Room for the pages a lexical search reads (full-text index, acts and
    // their indexed forms, some 10 MB): with SQLite's default 2 MB every wide
    // search reads them from the file again.
    sqlite3_exec(db_, "PRAGMA cache_size = -16384;", nullptr, nullptr, nullptr);
}

Base::~Base() { fermer(); }

void Base::fermer()
{
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    // Finalizing a null pointer does nothing, so unused slots need no test.
    for (auto *&s : cache_) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

// sqlite3_errmsg describes the latest call on the connection, so call this straight after the
// failure.
void Base::echec(const char *quoi) const
{
    std::string texte = "Erreur de lecture de la base CCAM (";
    texte += quoi;
    texte += " : ";
    texte += db_ ? sqlite3_errmsg(db_) : "base fermée";
    texte += ") : " + chemin_;
    throw ErreurMoteur(kErreurSqlite, texte);
}

Requete Base::requete(Req id)
{
    // A reference to the slot, so that the prepare call fills the cache directly.
    auto &stmt = cache_[static_cast<std::size_t>(id)];
    if (stmt == nullptr) {
        if (sqlite3_prepare_v3(db_, texteRequete(id), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            stmt = nullptr;
            echec("préparation");
        }
    }
    return Requete(*this, stmt);
}

const std::vector<std::string> &Base::motsConnus()
{
    if (!motsConnusLus_) {
        Requete r = requete(Req::MotsConnus);
        while (r.ligne())
            motsConnus_.emplace_back(r.texte(0));
        // A separate flag, because an empty list is a valid result and must not cause another
        // read.
        motsConnusLus_ = true;
    }
    return motsConnus_;
}

const std::vector<std::pair<std::string, std::string>> &Base::vocabulaire()
{
    if (!vocabulaireLu_) {
        Requete r = requete(Req::VocabulaireTout);
        while (r.ligne())
            vocabulaire_.emplace_back(r.texte(0), r.texte(1));
        const auto avant = [](const auto &a, const auto &b) { return a.first < b.first; };
        // The statement gives the keys in order; sorted again only if its
        // collation and std::string's order ever part.
        if (!std::is_sorted(vocabulaire_.begin(), vocabulaire_.end(), avant))
            std::stable_sort(vocabulaire_.begin(), vocabulaire_.end(), avant);
        vocabulaireLu_ = true;
    }
    return vocabulaire_;
}

const std::vector<ActeIndexe> &Base::actesIndexes()
{
    if (!actesIndexesLus_) {
        Requete r = requete(Req::ActesIndexes);
        while (r.ligne()) {
            const std::int64_t id = r.entier(0);
            if (id < 0)
                continue;
            // The vector is indexed by act id, so its size follows the highest id. Ids 3 then 7
            // grow it to 4 then 8 entries, and 4 to 6 keep present = false.
            if (static_cast<std::size_t>(id) >= actesIndexes_.size())
                actesIndexes_.resize(static_cast<std::size_t>(id) + 1);
            ActeIndexe &a = actesIndexes_[static_cast<std::size_t>(id)];
            a.present = true;
            // Offsets rather than pointers, since the string may move as it grows. Forms of 3 then
            // 2 bytes occupy [0, 3) and [3, 5).
            a.debut = positionsActes_.size();
            positionsActes_.append(r.texte(1));
            a.fin = positionsActes_.size();
            a.longueur = r.entier(2);
            a.ordre = r.entier(3);
            a.activites = r.entier(4);
            a.phases = r.entier(5);
            a.srt = r.entier(6);
        }
        actesIndexesLus_ = true;
    }
    return actesIndexes_;
}

Requete::~Requete()
{
    // A reset keeps the bound values, so they are cleared separately; otherwise a parameter left
    // unbound would silently reuse the previous borrower's value.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Requete &Requete::lier(int index, std::int64_t valeur)
{
    if (sqlite3_bind_int64(stmt_, index, valeur) != SQLITE_OK)
        base_.echec("paramètre");
    return *this;
}

Requete &Requete::lier(int index, std::string_view valeur)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so valeur need not outlive the call. Parameter
    // indexes start at 1, column numbers at 0.
    if (sqlite3_bind_text(stmt_, index, valeur.data(), static_cast<int>(valeur.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        base_.echec("paramètre");
    return *this;
}

bool Requete::ligne()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    base_.echec("lecture");
}

// SQL NULL reads as 0 here; nul tells the two apart.
std::int64_t Requete::entier(int colonne) const { return sqlite3_column_int64(stmt_, colonne); }

// The view points into SQLite's memory and lasts only until the next ligne or the end of this
// Requete, so copy what must be kept. NULL gives an empty view.
std::string_view Requete::texte(int colonne) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, colonne));
    if (p == nullptr)
        return {};
    return {p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, colonne))};
}

// Ask before reading the column with entier or texte: after a type conversion SQLite no longer
// defines the reported type.
bool Requete::nul(int colonne) const { return sqlite3_column_type(stmt_, colonne) == SQLITE_NULL; }

int Requete::colonnes() const { return sqlite3_column_count(stmt_); }

} // namespace ccam

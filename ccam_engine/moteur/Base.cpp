#include "Base.h"

#include "../commun/Schema.h"
#include "Erreur.h"
#include "Requetes.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace ccam {

Base::Base(const std::string &chemin) : chemin_(chemin)
{
    struct stat info {};
    if (::stat(chemin.c_str(), &info) != 0)
        throw ErreurMoteur(kBaseInvalide, "Base CCAM introuvable : " + chemin);
    if (!S_ISREG(info.st_mode))
        throw ErreurMoteur(kBaseInvalide, "Base CCAM illisible (ce n'est pas un fichier) : " + chemin);
    const int rc = sqlite3_open_v2(chemin.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw ErreurMoteur(kBaseInvalide, "Base CCAM illisible : " + chemin);
    }
    std::int64_t identifiant = 0;
    std::int64_t version = 0;
    try {
        Requete r = requete(Req::Version);
        if (r.ligne()) {
            identifiant = r.entier(0);
            version = r.entier(1);
        }
    } catch (const ErreurMoteur &) {
        fermer();
        throw ErreurMoteur(kBaseInvalide, "Base CCAM illisible ou endommagée : " + chemin);
    }
    if (identifiant != schema::identifiant || version != schema::version) {
        fermer();
        if (identifiant != schema::identifiant)
            throw ErreurMoteur(kBaseInvalide, "Ce fichier n'est pas une base CCAM : " + chemin);
        throw ErreurMoteur(kBaseInvalide, "Base CCAM d'un format non pris en charge (version " +
                                              std::to_string(version) + ", attendue " +
                                              std::to_string(schema::version) + ") : " + chemin);
    }
}

Base::~Base() { fermer(); }

void Base::fermer()
{
    for (auto *&s : cache_) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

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
    auto &stmt = cache_[static_cast<std::size_t>(id)];
    if (stmt == nullptr) {
        if (sqlite3_prepare_v3(db_, texteRequete(id), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            stmt = nullptr;
            echec("préparation");
        }
    }
    return Requete(*this, stmt);
}

Requete::~Requete()
{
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

std::int64_t Requete::entier(int colonne) const { return sqlite3_column_int64(stmt_, colonne); }

std::string_view Requete::texte(int colonne) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, colonne));
    if (p == nullptr)
        return {};
    return {p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, colonne))};
}

bool Requete::nul(int colonne) const { return sqlite3_column_type(stmt_, colonne) == SQLITE_NULL; }

int Requete::colonnes() const { return sqlite3_column_count(stmt_); }

} // namespace ccam

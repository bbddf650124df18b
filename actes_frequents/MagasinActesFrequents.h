#pragma once

// The acts a practitioner chose, kept in one SQLite file: code, how many
// times, the date last chosen, favourite or not. Nothing of a patient.
//
// Any failure of the file (not a database, a folder, read-only, full) switches
// the store off for the process with one line on standard error; a file SQLite
// reports corrupt is renamed aside and made anew. A write still locked after
// the timeout is kept in memory and written with the next one (a loaded machine
// can stall the other writer that long); only a lock met at that many
// operations in a row switches the store off.

#include <QDate>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

struct sqlite3;

struct LigneActeFrequent {
    QString code;
    int32_t nombre = 0;
    QDate date; // null for a favourite never chosen
    bool favori = false;
};

class MagasinActesFrequents {
public:
    static constexpr int ActesGardes = 500;
    static constexpr int AttenteVerrouMs = 100;
    static constexpr int VerrousAvantExtinction = 3;
    // At the closing, what a lock held back may wait longer: no Start waits on it.
    static constexpr int AttenteFinaleMs = 1000;

    // `aujourdhui` dates the copy of a corrupt file. The file is opened at the
    // first use; a relative path is taken from the current folder now.
    MagasinActesFrequents(const QString &chemin, std::function<QDate()> aujourdhui, bool creerDossier = false);
    ~MagasinActesFrequents();
    MagasinActesFrequents(const MagasinActesFrequents &) = delete;
    MagasinActesFrequents &operator=(const MagasinActesFrequents &) = delete;

    void enregistrer(const QString &code, const QDate &date);
    void marquerFavori(const QString &code, bool favori);
    // Favourites first, then count, then date (both descending), then code.
    std::vector<LigneActeFrequent> actes();

    bool actif() const { return m_actif; }
    const QString &chemin() const { return m_chemin; }

    // The place for this user: the generic data folder + /ccam-selector/actes-frequents.sqlite.
    static QString cheminParDefaut();

    // What SQLite's busy handler reads.
    struct Attente {
        std::chrono::steady_clock::time_point debut; // of the lock being waited for
        std::chrono::milliseconds limite{AttenteVerrouMs};
    };

private:
    template <typename F> int executer(F operation, bool verrouTolere);
    void ecrire(std::function<int(sqlite3 *)> corps, bool verrouTolere = true);
    int ouvrir();
    void fermer();
    void eteindre(int code);
    bool renommerCorrompu();

    QString m_chemin;
    std::function<QDate()> m_aujourdhui;
    bool m_creerDossier;
    sqlite3 *m_base = nullptr;
    Attente m_attente;
    bool m_actif = true;
    std::vector<std::function<int(sqlite3 *)>> m_enAttente; // writes a lock held back
    int m_verrousDeSuite = 0;
};

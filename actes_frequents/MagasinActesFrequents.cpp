#include "MagasinActesFrequents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

namespace {

// One prepared statement, finalized on every path.
class Requete {
public:
    Requete(sqlite3 *base, const char *sql) { m_rc = sqlite3_prepare_v2(base, sql, -1, &m_stmt, nullptr); }
    ~Requete() { sqlite3_finalize(m_stmt); }
    Requete(const Requete &) = delete;
    Requete &operator=(const Requete &) = delete;
    int rc() const { return m_rc; }
    sqlite3_stmt *stmt() const { return m_stmt; }
    void lier(int i, const QString &texte)
    {
        const QByteArray utf8 = texte.toUtf8();
        sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void lier(int i, int64_t n) { sqlite3_bind_int64(m_stmt, i, n); }
    // Runs to the end; SQLITE_OK when done.
    int executer()
    {
        if (m_rc != SQLITE_OK)
            return m_rc;
        int rc;
        while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
    int m_rc;
};

// SQLite's own busy timeout sleeps ever longer (up to 100 ms at once), so a
// writer of another process that takes the lock again and again keeps it from
// us; short, even retries within the same 100 ms take their turn.
int attendreVerrou(void *attente, int essais)
{
    using namespace std::chrono;
    auto &a = *static_cast<MagasinActesFrequents::Attente *>(attente);
    if (essais == 0)
        a.debut = steady_clock::now();
    if (steady_clock::now() - a.debut >= a.limite)
        return 0;
    std::this_thread::sleep_for(microseconds(50));
    return 1;
}

int executerSql(sqlite3 *base, const char *sql)
{
    Requete r(base, sql);
    return r.executer();
}

int64_t dateEnNombre(const QDate &date)
{
    return date.isValid() ? int64_t(date.year()) * 10000 + date.month() * 100 + date.day() : 0;
}

QDate nombreEnDate(int64_t n)
{
    return n <= 0 ? QDate() : QDate(int(n / 10000), int(n / 100 % 100), int(n % 100));
}

// Beyond the cap, the least used non-favourites go; the act just recorded stays,
// or a full store of acts chosen twice could never take a new one.
constexpr const char *SqlElaguer =
    "DELETE FROM actes WHERE code IN (SELECT code FROM actes WHERE favori = 0 AND code <> ?1"
    " ORDER BY nombre, date, code LIMIT max(0, (SELECT count(*) FROM actes) - ?2))";

int elaguer(sqlite3 *base, const QString &garde)
{
    Requete r(base, SqlElaguer);
    if (r.rc() != SQLITE_OK)
        return r.rc();
    r.lier(1, garde);
    r.lier(2, int64_t(MagasinActesFrequents::ActesGardes));
    return r.executer();
}

// One write transaction: taken at once (IMMEDIATE), so that a busy lock shows
// at BEGIN and never as a deadlock halfway.
template <typename F> int transaction(sqlite3 *base, F corps)
{
    int rc = executerSql(base, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
        return rc;
    rc = corps();
    if (rc == SQLITE_OK)
        rc = executerSql(base, "COMMIT");
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(base))
        executerSql(base, "ROLLBACK");
    return rc;
}

} // namespace

MagasinActesFrequents::MagasinActesFrequents(const QString &chemin, std::function<QDate()> aujourdhui,
                                             bool creerDossier)
    : m_chemin(chemin.isEmpty() ? QString() : QFileInfo(chemin).absoluteFilePath()),
      m_aujourdhui(std::move(aujourdhui)), m_creerDossier(creerDossier)
{
}

MagasinActesFrequents::~MagasinActesFrequents()
{
    // Last chance for what a lock held back; lost, it is said on standard error.
    if (!m_enAttente.empty()) {
        m_attente.limite = std::chrono::milliseconds(AttenteFinaleMs);
        ecrire({}, false);
    }
    fermer();
}

QString MagasinActesFrequents::cheminParDefaut()
{
    const QString donnees = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (donnees.isEmpty())
        return QString();
    return donnees + QStringLiteral("/ccam-selector/actes-frequents.sqlite");
}

void MagasinActesFrequents::fermer()
{
    sqlite3_close_v2(m_base);
    m_base = nullptr;
}

void MagasinActesFrequents::eteindre(int code)
{
    fermer();
    m_actif = false;
    const QString ligne = QStringLiteral("ccam-selector : actes fréquents désactivés pour ce processus (%1 : %2, %3)")
                              .arg(m_chemin.isEmpty() ? QStringLiteral("aucun emplacement") : m_chemin,
                                   QString::fromUtf8(sqlite3_errstr(code)), QString::number(code));
    std::fprintf(stderr, "%s\n", ligne.toLocal8Bit().constData());
}

int MagasinActesFrequents::ouvrir()
{
    if (m_chemin.isEmpty())
        return SQLITE_CANTOPEN;
    if (m_creerDossier)
        QDir().mkpath(QFileInfo(m_chemin).absolutePath());
    const QByteArray nom = QFile::encodeName(m_chemin);
    int rc = sqlite3_open_v2(nom.constData(), &m_base, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_extended_result_codes(m_base, 1);
    sqlite3_busy_handler(m_base, attendreVerrou, &m_attente);
    // A write-protected file opens for reading only: the store could not count.
    if (sqlite3_db_readonly(m_base, "main") == 1)
        return SQLITE_READONLY;
    // Kept as the rollback journal where the file system cannot share memory
    // for WAL: the pragma then answers another mode, which still works.
    {
        Requete wal(m_base, "PRAGMA journal_mode=WAL");
        if (wal.rc() != SQLITE_OK)
            return wal.rc();
        rc = sqlite3_step(wal.stmt());
        // Busy: another process is switching a new file to WAL at this moment;
        // the mode is kept in the file, so this connection gets it all the same.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE && (rc & 0xff) != SQLITE_BUSY)
            return rc;
    }
    if ((rc = executerSql(m_base, "PRAGMA synchronous=NORMAL")) != SQLITE_OK)
        return rc;
    return executerSql(m_base, "CREATE TABLE IF NOT EXISTS actes(code TEXT PRIMARY KEY, nombre INTEGER NOT NULL,"
                               " date INTEGER NOT NULL, favori INTEGER NOT NULL) WITHOUT ROWID");
}

bool MagasinActesFrequents::renommerCorrompu()
{
    const QDate jour = m_aujourdhui ? m_aujourdhui() : QDate::currentDate();
    const QString jourCopie = m_chemin + QStringLiteral(".corrompu-") + jour.toString(QStringLiteral("yyyyMMdd"));
    // A copy made earlier the same day is kept: the next takes a number.
    QString copie = jourCopie;
    for (int n = 2; QFileInfo::exists(copie) && n < 100; ++n)
        copie = jourCopie + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(m_chemin, copie))
        return false;
    // The journal goes with it: replayed onto a new file it would bring the damage back.
    QFile::rename(m_chemin + QStringLiteral("-wal"), copie + QStringLiteral("-wal"));
    QFile::remove(m_chemin + QStringLiteral("-shm"));
    const QString ligne = QStringLiteral("ccam-selector : fichier des actes fréquents endommagé, mis de côté sous %1")
                              .arg(copie);
    std::fprintf(stderr, "%s\n", ligne.toLocal8Bit().constData());
    return true;
}

template <typename F> int MagasinActesFrequents::executer(F operation, bool verrouTolere)
{
    if (!m_actif)
        return SQLITE_MISUSE;
    int rc = SQLITE_OK;
    for (int essai = 0; essai < 2; ++essai) {
        rc = SQLITE_OK;
        // A connection left half set up (a lock met while making the table) is opened anew next time.
        if (!m_base && (rc = ouvrir()) != SQLITE_OK)
            fermer();
        if (rc == SQLITE_OK)
            rc = operation(m_base);
        if (rc == SQLITE_OK) {
            if (m_enAttente.empty())
                m_verrousDeSuite = 0;
            return rc;
        }
        if ((rc & 0xff) == SQLITE_BUSY && verrouTolere && ++m_verrousDeSuite < VerrousAvantExtinction)
            return rc;
        if ((rc & 0xff) == SQLITE_CORRUPT && essai == 0) {
            fermer();
            if (renommerCorrompu())
                continue;
        }
        break;
    }
    m_enAttente.clear();
    eteindre(rc);
    return rc;
}

// The writes held back go first, in their order, in the same transaction.
void MagasinActesFrequents::ecrire(std::function<int(sqlite3 *)> corps, bool verrouTolere)
{
    if (!m_actif)
        return;
    if (corps)
        m_enAttente.push_back(std::move(corps));
    const int rc = executer(
        [&](sqlite3 *base) {
            return transaction(base, [&] {
                for (const auto &c : m_enAttente)
                    if (const int r = c(base); r != SQLITE_OK)
                        return r;
                return SQLITE_OK;
            });
        },
        verrouTolere);
    if (rc == SQLITE_OK) {
        m_enAttente.clear();
        m_verrousDeSuite = 0;
    }
}

void MagasinActesFrequents::enregistrer(const QString &code, const QDate &date)
{
    ecrire([code, jour = dateEnNombre(date)](sqlite3 *base) {
        Requete r(base, "INSERT INTO actes(code, nombre, date, favori) VALUES(?1, 1, ?2, 0)"
                        " ON CONFLICT(code) DO UPDATE SET nombre = nombre + 1, date = excluded.date");
        if (r.rc() != SQLITE_OK)
            return r.rc();
        r.lier(1, code);
        r.lier(2, jour);
        const int rc = r.executer();
        return rc != SQLITE_OK ? rc : elaguer(base, code);
    });
}

void MagasinActesFrequents::marquerFavori(const QString &code, bool favori)
{
    ecrire([code, favori](sqlite3 *base) {
        // An act never chosen that stops being a favourite has nothing left to keep.
        Requete r(base, favori ? "INSERT INTO actes(code, nombre, date, favori) VALUES(?1, 0, 0, 1)"
                                 " ON CONFLICT(code) DO UPDATE SET favori = 1"
                               : "UPDATE actes SET favori = 0 WHERE code = ?1");
        if (r.rc() != SQLITE_OK)
            return r.rc();
        r.lier(1, code);
        int rc = r.executer();
        if (rc == SQLITE_OK && !favori) {
            Requete vide(base, "DELETE FROM actes WHERE code = ?1 AND nombre = 0");
            vide.lier(1, code);
            rc = vide.executer();
        }
        return rc != SQLITE_OK ? rc : elaguer(base, QString());
    });
}

std::vector<LigneActeFrequent> MagasinActesFrequents::actes()
{
    std::vector<LigneActeFrequent> lignes;
    const int resultat = executer([&](sqlite3 *base) {
        lignes.clear();
        Requete r(base, "SELECT code, nombre, date, favori FROM actes"
                        " ORDER BY favori DESC, nombre DESC, date DESC, code");
        if (r.rc() != SQLITE_OK)
            return r.rc();
        int rc;
        while ((rc = sqlite3_step(r.stmt())) == SQLITE_ROW) {
            LigneActeFrequent l;
            l.code = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(r.stmt(), 0)));
            l.nombre = int32_t(sqlite3_column_int64(r.stmt(), 1));
            l.date = nombreEnDate(sqlite3_column_int64(r.stmt(), 2));
            l.favori = sqlite3_column_int(r.stmt(), 3) != 0;
            lignes.push_back(std::move(l));
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }, true);
    // A read the lock kept out shows nothing this time; the store stays on.
    if (resultat != SQLITE_OK)
        lignes.clear();
    return lignes;
}

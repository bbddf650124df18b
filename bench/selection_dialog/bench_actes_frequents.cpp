// The practitioner's acts: recording one act in a store of 500 (goal under
// 1 ms) against a bare SQLite upsert on the same kind of file; and Start to
// the dialog's first paint with 500 acts stored (it opens on "Pas à pas" and
// its list of the practitioner's acts) against today's opening on the tree
// with no store, in the same run (goal under 16 ms).

#include "../commun/BancQt.h"
#include "AccesMoteurCCAM.h"
#include "Services.h"
#include "ctlCCAM_K4.h"
#include "frmSelectCCAM.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>

namespace {

using namespace BancQt;

// Measures two costs of the store of frequent acts: recording one act, and opening the selection
// dialog on a filled store. The first alternates the store with a bare SQLite upsert on a second
// file. The second opens the same dialog twice per iteration, first with no store and then with
// one; an event filter on the application notes the first paint of the expected view and queues
// the dialog's cancellation, which lets Start return. The installed store is global, so it must be
// in place before each opening and is replaced at the end.
double secondesEntre(Horloge::time_point debut, Horloge::time_point fin)
{
    return std::chrono::duration<double>(fin - debut).count();
}

// Pads to three digits, so 7 gives ZZZZ007 and the codes from 0 to 499 are distinct and equally
// long.
QString codeFictif(int i) { return QStringLiteral("ZZZZ%1").arg(i, 3, 10, QLatin1Char('0')); }

void BM_Enregistrement(benchmark::State &state)
{
    // Declared before the store so that it is destroyed after it, when the directory is removed.
    QTemporaryDir dossier;
    auto magasin = Services::actesFrequentsSQLite(dossier.filePath(QStringLiteral("actes.sqlite")));
    const QDate jour(2025, 6, 1);
    // Fills the store first, so the timed calls hit acts it has already been given.
    for (int i = 0; i < 500; ++i)
        magasin->enregistrer(codeFictif(i), jour);

    // The bare baseline: one autocommit upsert on a WAL file of the same rows.
    sqlite3 *base = nullptr;
    sqlite3_open(QFile::encodeName(dossier.filePath(QStringLiteral("nu.sqlite"))).constData(), &base);
    sqlite3_exec(base, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                       "CREATE TABLE t(code TEXT PRIMARY KEY, n INTEGER, d INTEGER) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *upsert = nullptr;
    // The first pass over a code inserts it with a count of 1; later ones only raise n.
    sqlite3_prepare_v2(base, "INSERT INTO t VALUES(?1, 1, 20250601) ON CONFLICT(code) DO UPDATE SET n = n + 1", -1,
                       &upsert, nullptr);
    const auto nu = [&](int i) {
        const QByteArray code = codeFictif(i).toLatin1();
        sqlite3_bind_text(upsert, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        // No transaction is open, so each step commits by itself.
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    };
    // The same 500 codes as the store, so the timed upserts take the update branch.
    for (int i = 0; i < 500; ++i)
        nu(i);

    double total = 0, totalReference = 0;
    int i = 0;
    for (auto _ : state) {
        const auto debut = Horloge::now();
        // Wraps round after 500, so i = 500 records code 0 again. Building the code string is
        // inside the clock on both sides.
        magasin->enregistrer(codeFictif(i % 500), jour);
        const auto fin = Horloge::now();
        state.SetIterationTime(secondesEntre(debut, fin));
        total += secondesEntre(debut, fin);
        state.PauseTiming();
        const auto debutReference = Horloge::now();
        nu(i % 500);
        totalReference += secondesEntre(debutReference, Horloge::now());
        state.ResumeTiming();
        ++i;
    }
    sqlite3_finalize(upsert);
    sqlite3_close(base);
    state.counters["reference_us"] = 1e6 * totalReference / double(state.iterations());
    state.counters["ratio"] = total / totalReference;
    state.counters["actes"] = double(magasin->actes().size());
}

// Notes the first paint of the view the dialog opens on, then cancels it.
struct PremierePeinture : QObject {
    QWidget *vue = nullptr;
    Horloge::time_point peint;
    bool vu = false;
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        // The filter sits on the application and sees the events of other widgets too, hence the
        // test on the object; vu keeps the first paint only.
        if (event->type() == QEvent::Paint && objet == vue && !vu) {
            peint = Horloge::now();
            vu = true;
            // Queued, so the dialog is cancelled from the event loop once this paint has been
            // handled, not in the middle of it.
            QMetaObject::invokeMethod(&frmSelectCCAM::instance(), [] { frmSelectCCAM::instance().reject(); },
                                      Qt::QueuedConnection);
        }
        // Lets the event go on to the view; the time noted is therefore the start of the paint.
        return false;
    }
};

// Real codes of the CCAM: the acts "Lexico" finds for "a".
QStringList codesReels(int nombre)
{
    ConnexionMoteurCCAM connexion(0, ini());
    std::vector<Enregistrement3> actes;
    QString t1 = QStringLiteral("a"), t2, t3, phase = QStringLiteral("0|1|2|3"), activite = QStringLiteral("1|2|3|4|5");
    const int32_t r = ccam_K4::RechercheCodeLexico_CCAM_K4(t1, t2, t3, actes, 0, phase, activite);
    QStringList codes;
    // A zero or negative result gives an empty list, and the list stops at the number asked for.
    for (int32_t k = 0; k < r && codes.size() < nombre; ++k)
        codes << actes[size_t(k)].Texte1.trimmed();
    return codes;
}

// Returns the seconds from Start to the first paint of the named view, or -1 if that view was not
// painted, for instance because the dialog opened on another one.
double ouvrir(ctlCCAM_K4 &controle, PremierePeinture &peinture, const char *vue)
{
    frmSelectCCAM &dialogue = frmSelectCCAM::instance();
    // A scroll area paints on its viewport, so that is the widget whose events must be matched.
    peinture.vue = dialogue.findChild<QAbstractScrollArea *>(QString::fromLatin1(vue))->viewport();
    // Must be cleared before Start, or the time of the previous opening would be kept.
    peinture.vu = false;
    controle.setCodeCCAMSelected(QString());
    const auto debut = Horloge::now();
    controle.Start();
    return peinture.vu ? secondesEntre(debut, peinture.peint) : -1;
}

void BM_OuvertureAvec500Actes(benchmark::State &state)
{
    if (!donneesPresentes(state))
        return;
    QTemporaryDir dossier;
    const QStringList codes = codesReels(500);
    {
        // The block releases this store before the loop opens the same file again.
        auto magasin = Services::actesFrequentsSQLite(dossier.filePath(QStringLiteral("actes.sqlite")));
        // Gives uneven counts and dates: act i is recorded i % 4 + 1 times, so act 3 four times
        // and act 4 once, on a day from 1 to 28 January.
        for (int i = 0; i < codes.size(); ++i)
            for (int k = 0; k <= i % 4; ++k)
                magasin->enregistrer(codes[i], QDate(2025, 1, 1 + i % 28));
        // Marks acts 0, 50, 100, 150 and 200, so the list must hold at least 201 codes.
        for (int i = 0; i < 5; ++i)
            magasin->marquerFavori(codes[i * 50], true);
    }
    PremierePeinture peinture;
    qApp->installEventFilter(&peinture);
    ctlCCAM_K4 controle;
    controle.setCheminSESAMIni(ini());
    controle.setGrilleTarifaire(QStringLiteral("1"));

    double total = 0, totalReference = 0;
    int lignes = 0;
    bool echec = false;
    for (auto _ : state) {
        state.PauseTiming();
        // With no store the dialog is expected on the tree, which is the view the reference waits
        // for.
        Services::installer(std::make_unique<ActesFrequentsAucun>());
        const double reference = ouvrir(controle, peinture, "treCCAM");
        Services::installer(Services::actesFrequentsSQLite(dossier.filePath(QStringLiteral("actes.sqlite"))));
        state.ResumeTiming();
        const double temps = ouvrir(controle, peinture, "fpListeCCAMPasaPAS");
        echec = echec || temps < 0 || reference < 0;
        // The -1 of a failed opening is passed on as 0; echec remembers it and the run is reported
        // as an error after the loop.
        state.SetIterationTime(std::max(temps, 0.0));
        total += temps;
        totalReference += reference;
        lignes = frmSelectCCAM::instance().findChild<QTreeView *>(QStringLiteral("fpListeCCAMPasaPAS"))->model()->rowCount();
    }
    qApp->removeEventFilter(&peinture);
    // Takes the store out of the global services before the temporary directory holding its file
    // is removed.
    Services::installer(std::unique_ptr<ServiceActesFrequents>());
    // An empty list also counts as a failure, since opening it would say nothing about 500 acts.
    if (echec || lignes == 0)
        state.SkipWithError("the dialog did not open on the practitioner's acts");
    state.counters["reference_ms"] = 1000 * totalReference / double(state.iterations());
    state.counters["ratio"] = total / totalReference;
    state.counters["lignes"] = lignes;
    state.counters["boites"] = boites->nombre;
}

} // namespace

// Manual time makes the benchmark report the values given to SetIterationTime, leaving out the
// reference runs in the same loop.
BENCHMARK(BM_Enregistrement)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_OuvertureAvec500Actes)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv) { return BancQt::executer(argc, argv); }

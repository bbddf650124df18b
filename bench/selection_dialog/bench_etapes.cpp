// The widest steps of the selection dialog on the whole real CCAM, each timed
// as its handler plus the paint it causes (the posted update request of the
// window, as the event loop would send it next), at the dialog's design size.
// Each iteration also times the bare baseline of the same step: a bare SQLite
// query on the same database filling a bare two-column QTreeWidget of the
// list's size with the rows, and its paint. Counters give the minimum, median
// and maximum of both, per iteration, the ratio of the medians, and the load.

#include "../commun/BancQt.h"
#include "EtatDeStart.h"
#include "AccesMoteurCCAM.h"
#include "ListeResultatsCCAM.h"
#include "ModuleCCAM.h"
#include "frmSelectCCAM.h"

#include <sqlite3.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace BancQt;

// The database the configuration names, opened read-only.
class BaseNue {
public:
    BaseNue()
    {
        const QFileInfo ini(BancQt::ini());
        const QString base = QSettings(ini.absoluteFilePath(), QSettings::IniFormat).value("CCAM/Base").toString();
        const QString chemin = QDir(ini.absolutePath()).absoluteFilePath(base);
        sqlite3_open_v2(chemin.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~BaseNue() { sqlite3_close(m_db); }
    BaseNue(const BaseNue &) = delete;
    BaseNue &operator=(const BaseNue &) = delete;

    // Rows (code, label) of `sql`.
    std::vector<std::pair<QString, QString>> lignes(const char *sql) const
    {
        std::vector<std::pair<QString, QString>> l;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK)
            return l;
        while (sqlite3_step(st) == SQLITE_ROW)
            l.emplace_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))),
                           QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))));
        sqlite3_finalize(st);
        return l;
    }

private:
    sqlite3 *m_db = nullptr;
};

// The paint the step caused, as the event loop would send it next.
void peindre(QWidget *fenetre) { QCoreApplication::sendPostedEvents(fenetre->window(), QEvent::UpdateRequest); }

// The bare baseline: the query, the bare list emptied and filled, its paint.
struct ListeNue {
    QTreeWidget liste;
    explicit ListeNue(const QSize &taille)
    {
        liste.setColumnCount(2);
        liste.setRootIsDecorated(false);
        liste.setUniformRowHeights(true);
        liste.resize(taille);
        liste.show();
        QApplication::processEvents();
    }
    // Seconds taken; `lignes` the rows listed.
    double remplir(const BaseNue &base, const char *sql, int64_t &lignes)
    {
        const auto debut = Horloge::now();
        liste.clear();
        const auto rangs = base.lignes(sql);
        QList<QTreeWidgetItem *> items;
        items.reserve(qsizetype(rangs.size()));
        for (const auto &[code, libelle] : rangs)
            items << new QTreeWidgetItem(QStringList{libelle, code});
        liste.addTopLevelItems(items);
        peindre(&liste);
        lignes = int64_t(rangs.size());
        return secondes(debut);
    }
};

// Per-iteration times of a step and of its baseline.
struct Echantillons {
    std::vector<double> nous, nue;
    void publier(benchmark::State &state) const { publierComparaison(state, nous, "nue_", nue, boites->nombre); }
};

// Counts the paints of a widget, to show that each step did paint.
struct CompteurPeintures : QObject {
    int n = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++n;
        return false;
    }
};

// The dialog shown as Start shows it, inside an engine connection.
struct Dialogue {
    ConnexionMoteurCCAM connexion{0, ini()};
    frmSelectCCAM &d = frmSelectCCAM::instance();
    explicit Dialogue(int32_t specialite = 0)
    {
        QString libelle;
        int32_t type = 0;
        if (specialite != 0)
            ccam_K4::LibelleSpecialite_CCAM_K4(specialite, libelle, type);
        BancSelection::etatDeStart(QStringLiteral("1"), specialite, libelle, type);
        d.hide();
        d.show();
        QApplication::processEvents();
    }
    ~Dialogue() { d.hide(); }
    template <typename T> T *w(const QString &nom) const { return d.findChild<T *>(nom); }
    void mode(int m) const { w<QRadioButton>(QStringLiteral("optSearch(%1)").arg(m))->click(); }
    void lexico(const char *terme) const
    {
        mode(1);
        w<QComboBox>(QStringLiteral("DebLexico1"))->setEditText(QString::fromUtf8(terme));
        w<QComboBox>(QStringLiteral("DebLexico2"))->setEditText(QString());
        w<QComboBox>(QStringLiteral("DebLexico3"))->setEditText(QString());
    }
    // Access mode A: typed in the entry box when the mode opened it, else
    // shown in the display.
    void syntheseModeA() const
    {
        mode(3);
        auto *saisie = w<QLineEdit>(QStringLiteral("txtCodeRechercheSaisi"));
        if (saisie->isVisible())
            saisie->setText(QStringLiteral("---A"));
        else
            w<QLineEdit>(QStringLiteral("txtCodeRecherche"))->setText(QStringLiteral("- - - A"));
    }
};

// One step: `preparer` (untimed) then `etape` (timed, its paint included),
// then the baseline query.
void mesurer(benchmark::State &state, Dialogue &dialogue, ListeResultatsCCAM *liste, const char *sql,
             const std::function<void()> &preparer, const std::function<void()> &etape)
{
    ListeNue nue(liste->size());
    BaseNue base;
    CompteurPeintures peintures;
    liste->viewport()->installEventFilter(&peintures);
    Echantillons e;
    int64_t lignesNues = 0;
    for (auto _ : state) {
        state.PauseTiming();
        preparer();
        QApplication::processEvents();
        state.ResumeTiming();
        const auto debut = Horloge::now();
        etape();
        peindre(&dialogue.d);
        const double t = secondes(debut);
        state.SetIterationTime(t);
        e.nous.push_back(t);
        e.nue.push_back(nue.remplir(base, sql, lignesNues));
    }
    liste->viewport()->removeEventFilter(&peintures);
    e.publier(state);
    state.counters["lignes"] = liste->ListCount();
    state.counters["lignes_nues"] = double(lignesNues);
    state.counters["peintures_par_etape"] = double(peintures.n) / double(state.iterations());
}

// Bare rows of the lexical search on one letter: every active act with a
// label word beginning with it.
std::string sqlLexico(const char *lettre)
{
    return std::string("SELECT a.code, a.libelle_long FROM acte a WHERE a.actif = 1 AND a.id IN "
                       "(SELECT rowid FROM acte_fts WHERE acte_fts MATCH 'texte:") +
           lettre + "*')";
}

void BM_Lexico(benchmark::State &state, const char *lettre)
{
    if (!donneesPresentes(state))
        return;
    Dialogue dialogue;
    dialogue.lexico(lettre);
    auto *liste = dialogue.w<ListeResultatsCCAM>(QStringLiteral("fpListeLexicoCCAM"));
    auto *bouton = dialogue.w<QPushButton>(QStringLiteral("BoutonRechercheLexico"));
    const std::string sql = sqlLexico(lettre);
    // Each click replaces the rows of the previous one, as a new search does.
    mesurer(state, dialogue, liste, sql.c_str(), [] {}, [bouton] { bouton->click(); });
}

// "Tous les actes de la spécialité": the first click of a showing (0), or a
// click again in the same showing (1).
void BM_Specialite(benchmark::State &state)
{
    if (!donneesPresentes(state))
        return;
    constexpr int32_t Specialite = 2;
    Dialogue dialogue(Specialite);
    auto *liste = dialogue.w<ListeResultatsCCAM>(QStringLiteral("fpListeLexicoCCAM"));
    auto *bouton = dialogue.w<QPushButton>(QStringLiteral("cmdSearchCCAMParSpecialite"));
    const bool encore = state.range(0) != 0;
    bouton->click();
    const char *sql = "SELECT a.code, a.libelle_long FROM specialite_acte s JOIN acte a ON a.id = s.acte"
                      " WHERE s.specialite = 2 AND a.actif = 1 ORDER BY a.libelle_plie, a.code";
    mesurer(
        state, dialogue, liste, sql,
        [&] {
            if (!encore) {
                // A new showing: the dialog hidden and shown again.
                dialogue.d.hide();
                dialogue.d.show();
            }
        },
        [bouton] { bouton->click(); });
}

void BM_Synthese(benchmark::State &state)
{
    if (!donneesPresentes(state))
        return;
    Dialogue dialogue;
    dialogue.syntheseModeA();
    auto *liste = dialogue.w<ListeResultatsCCAM>(QStringLiteral("fpListeSyntheseCCAM"));
    auto *bouton = dialogue.w<QPushButton>(QStringLiteral("BoutonRechercheSynthese"));
    const char *sql = "SELECT code, libelle_long FROM acte WHERE actif = 1 AND substr(code, 4, 1) = 'A' ORDER BY code";
    mesurer(state, dialogue, liste, sql, [] {}, [bouton] { bouton->click(); });
}

// A filter click (the CEC activity box, on and off in turn) while the three
// searches hold results: "echographie" in "Pas à pas", "d" in "Lexico",
// "- - - A" in "Synthèse du code"; the mode shown is the argument (1 Lexico,
// 3 Synthèse du code), its search the baseline.
void BM_ClicFiltre(benchmark::State &state)
{
    if (!donneesPresentes(state))
        return;
    Dialogue dialogue;
    dialogue.mode(2);
    dialogue.w<QLineEdit>(QStringLiteral("Deb"))->setText(QStringLiteral("echographie"));
    dialogue.lexico("d");
    dialogue.w<QPushButton>(QStringLiteral("BoutonRechercheLexico"))->click();
    dialogue.syntheseModeA();
    dialogue.w<QPushButton>(QStringLiteral("BoutonRechercheSynthese"))->click();
    const int montre = int(state.range(0));
    dialogue.mode(montre);
    QApplication::processEvents();
    auto *liste = dialogue.w<ListeResultatsCCAM>(montre == 1 ? QStringLiteral("fpListeLexicoCCAM")
                                                             : QStringLiteral("fpListeSyntheseCCAM"));
    auto *filtre = dialogue.w<QCheckBox>(QStringLiteral("chkActivite(2)"));
    const std::string lexico = sqlLexico("d");
    const char *sql = montre == 1 ? lexico.c_str()
                                  : "SELECT code, libelle_long FROM acte WHERE actif = 1 AND substr(code, 4, 1) = 'A'"
                                    " ORDER BY code";
    mesurer(state, dialogue, liste, sql, [] {}, [filtre] { filtre->click(); });
}

} // namespace

BENCHMARK_CAPTURE(BM_Lexico, d, "d")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_Lexico, a, "a")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_Specialite)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_Synthese)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ClicFiltre)->Arg(1)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

int main(int argc, char **argv) { return BancQt::executer(argc, argv); }

// The first Start of a Qt host's process on the whole real CCAM, after the
// host has idled 500 ms in its event loop since it created the control, to the
// dialog shown and painted. Each iteration runs a new process of this program
// (`--enfant`), which times its first Start and then, after the same idle, a
// second one: the second is the baseline (what later Starts cost), in the same
// process.

#include "../commun/BancQt.h"
#include "ctlCCAM_K4.h"
#include "frmSelectCCAM.h"

#include <QDialog>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace BancQt;

// Notes when the selection dialog is shown, paints it as the event loop
// would next, notes the time and cancels it.
struct Chronometre : QObject {
    Horloge::time_point peint;
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto *dialogue = dynamic_cast<frmSelectCCAM *>(objet)) {
            QMetaObject::invokeMethod(
                dialogue,
                [this, dialogue] {
                    QCoreApplication::sendPostedEvents(dialogue, QEvent::UpdateRequest);
                    peint = Horloge::now();
                    dialogue->reject();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

int enfant(int argc, char **argv)
{
    Application application(argc, argv);
    Chronometre chrono;
    application.qt.installEventFilter(&chrono);
    QWidget hote;
    auto *controle = new ctlCCAM_K4(&hote);
    controle->setCheminSESAMIni(ini());
    controle->setGrilleTarifaire(QStringLiteral("1"));
    hote.show();
    double temps[2] = {0, 0};
    int k = 0;
    std::function<void()> demarrer = [&] {
        const auto debut = Horloge::now();
        controle->Start();
        temps[k] = std::chrono::duration<double>(chrono.peint - debut).count();
        if (++k < 2)
            QTimer::singleShot(500, &application.qt, demarrer);
        else
            application.qt.quit();
    };
    QTimer::singleShot(500, &application.qt, demarrer);
    application.qt.exec();
    std::printf("%.9f %.9f %d\n", temps[0], temps[1], boites->nombre);
    return 0;
}

void BM_PremierStart(benchmark::State &state, const char *programme)
{
    if (!donneesPresentes(state))
        return;
    std::vector<double> premiers, suivants;
    int boitesEnfant = 0;
    for (auto _ : state) {
        QProcess p;
        p.start(QString::fromLocal8Bit(programme), {QStringLiteral("--enfant")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            state.SkipWithError("processus enfant en échec");
            return;
        }
        const QList<QByteArray> champs = p.readAllStandardOutput().trimmed().split(' ');
        if (champs.size() != 3) {
            state.SkipWithError("réponse de l'enfant illisible");
            return;
        }
        premiers.push_back(champs[0].toDouble());
        suivants.push_back(champs[1].toDouble());
        boitesEnfant += champs[2].toInt();
        state.SetIterationTime(premiers.back());
    }
    publierComparaison(state, premiers, "suivant_", suivants, boitesEnfant);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::string(argv[1]) == "--enfant")
        return enfant(argc, argv);
    QCoreApplication application(argc, argv);
    benchmark::RegisterBenchmark("BM_PremierStart", BM_PremierStart, argv[0])
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(7);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

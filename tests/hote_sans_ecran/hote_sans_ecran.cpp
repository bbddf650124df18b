// A host with no message service of its own, as a server or a batch job
// would be: it asks for a price with no tariff grid set, which the engine
// refuses with an error box.
#include <ctlCCAM_K4.h>

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 64;
    ctlCCAM_K4 controle;
    controle.setCheminSESAMIni(QString::fromLocal8Bit(argv[1]));
    controle.setCodeCCAMSelected(QStringLiteral("AAFA001"));
    controle.setDateReference(QStringLiteral("20250101"));
    QTextStream(stdout) << "Prix : [" << controle.GetLPrixCodeCCAM() << "]\n";
    return 0;
}

// A Qt host: one control, its properties, a label and prices of an act.
// Run: exemple_qt PREFIX/share/ccam/SESAM.ini [CODE]
#include <ctlCCAM_K4.h>

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc < 2) {
        QTextStream(stderr) << "usage : exemple_qt SESAM.ini [CODE]\n";
        return 64;
    }
    ctlCCAM_K4 controle; // a widget: a real host puts it on one of its windows
    controle.setCheminSESAMIni(QString::fromLocal8Bit(argv[1]));
    controle.setCodeCCAMSelected(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("AAFA001"));
    controle.setDateReference(QStringLiteral("20250101"));
    controle.setGrilleTarifaire(QStringLiteral("9"));
    controle.setModificateurs(QStringLiteral("F"));
    try {
        out << "Libellé : [" << controle.GetLibelleCodeCCAM() << "]\n";
        out << "Prix (centimes) : [" << controle.GetLPrixCodeCCAM() << "]\n";
        out << "Avec modificateur F : [" << controle.GetLPrixAvecModificateurCodeCCAM() << "]\n";
        out << "Regroupement : [" << controle.GetCodeRegroupementActeCCAM() << "]\n";
    } catch (const AutomationError &e) { // no engine, a missing entry point...
        QTextStream(stderr) << "erreur n°" << e.code() << " : " << e.texte() << "\n";
        return 1;
    }
    return 0;
}

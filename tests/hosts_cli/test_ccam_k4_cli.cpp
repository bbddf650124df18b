// The command-line host, run as a process.

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Starts the ccam-k4 program as a separate process and judges it by its exit status, standard
// output and standard error. script() writes the engine's answers to a JSON file and names it in
// the environment; lance() then runs the program with that environment and collects a Sortie, so a
// script must be written before the run it serves. Results go to standard output, boxes and errors
// to standard error. The statuses checked are 0, 2 for an automation error, 64 for a refused
// command line and 66 for an unreadable code file.
struct Sortie {
    int code = -1;
    QString out;
    QString err;
};

QString dossierBuild() { return qEnvironmentVariable("CCAM_BUILD_DIR"); }

class LigneDeCommande : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dossier.isValid()); }

    // The scripted engine answers of the run, as JSON objects.
    void script(const QJsonArray &reponses)
    {
        // The name is the same at each call: opening with WriteOnly empties the file, so a second
        // script replaces the first.
        QFile f(dossier.filePath("script.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(reponses).toJson());
        env.insert("CCAM_SCRIPTED_ENGINE_SCRIPT", f.fileName());
    }

    Sortie lance(const QStringList &arguments, const QByteArray &entree = QByteArray())
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(dossierBuild() + "/bin/ccam-k4", arguments);
        if (!entree.isEmpty())
            p.write(entree);
        // Closing the channel gives the program an end of input; reading codes from standard input
        // would otherwise wait until the time limit.
        p.closeWriteChannel();
        Sortie s;
        // Also false when the program could not be started. After 30 seconds it is killed, and the
        // second wait lets it end before the QProcess is destroyed.
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "ccam-k4 did not finish";
            return s;
        }
        // exitCode() has no meaning after a crash, so the status is forced to -1.
        s.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        s.out = QString::fromUtf8(p.readAllStandardOutput());
        s.err = QString::fromUtf8(p.readAllStandardError());
        return s;
    }

    QTemporaryDir dossier;
    // Variables set here stay for the later runs of the same test; a new test starts again from
    // the system environment.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
};

QJsonObject reponse(const char *entree, int resultat, QJsonArray sorties = {}, QJsonArray enregistrements = {})
{
    return {{"entry", entree}, {"result", resultat}, {"outputs", sorties}, {"records", enregistrements}};
}

// The answer for the calls whose first argument (the act code) is `cle`.
QJsonObject pourCode(const char *cle, QJsonObject r)
{
    r.insert("key", cle);
    return r;
}

} // namespace

TEST_F(LigneDeCommande, AideEtLignesFautives)
{
    const Sortie aide = lance({"--help"});
    EXPECT_EQ(aide.code, 0);
    EXPECT_TRUE(aide.out.startsWith("Usage : ccam-k4")) << aide.out.toStdString();
    EXPECT_TRUE(aide.err.isEmpty()) << aide.err.toStdString();

    // These lines must be refused before a result is printed, even when they start with a valid
    // method. A date with hyphens, a --srt that is not a number and an --ini without its value are
    // refused too.
    const std::vector<QStringList> fautives = {
        {},
        {"--inconnue", "GetLibelleCodeCCAM"},
        {"Start"},
        {"CodeCCAMSelected"},                  // a property is not a method
        {"GetLibelleCodeCCAM", "Inexistante"}, // checked before anything is called
        {"--srt", "abc", "GetLibelleCodeCCAM"},
        {"--date", "2024-01-01", "GetLibelleCodeCCAM"},
        {"GetLibelleCodeCCAM", "--ini"},
    };
    for (const QStringList &args : fautives) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const Sortie s = lance(args);
        EXPECT_EQ(s.code, 64);
        EXPECT_TRUE(s.out.isEmpty()) << s.out.toStdString();
        EXPECT_TRUE(s.err.contains("Usage : ccam-k4")) << s.err.toStdString();
    }
}

TEST_F(LigneDeCommande, ResultatsPuisProprietes)
{
    script({reponse("Connection_CCAM_K4", 1),
            reponse("Libelle_CCAM_K4", 1, {"Libellé court"}),
            reponse("GetPrixUnitaireActeSupplement_CCAM_K4", 1, {}, {QJsonArray{"12,34", ""}}),
            reponse("GetCodeRegroupement_CCAM_K4", 2, {}, {QJsonArray{"R1", "un", ""}, QJsonArray{" ADC ", " Acte ", ""}}),
            reponse("GetModificateurMontant_CCAM_K4", 1, {}, {QJsonArray{"F", "Férié", "19,06 E", "1"}})});
    env.remove("QT_QPA_PLATFORM"); // no display needed
    // Methods run in the order given, one line of output each, and --dump adds the properties
    // last. Method names are accepted in lower case.
    const Sortie s = lance({"--ini", "/etc/ccam/SESAM.INI", "--code", "ABCD001", "--date", "20230101", "--grille", "G",
                            "--srt", "1", "--specialite", "41", "--modificateurs", "f", "GetLibelleCodeCCAM",
                            "GetLPrixCodeCCAM", "getcoderegroupementacteccam", "GetLPrixAvecModificateurCodeCCAM",
                            "--dump"});
    EXPECT_EQ(s.code, 0) << s.err.toStdString();
    EXPECT_TRUE(s.err.isEmpty()) << s.err.toStdString();
    // "19,06 E" gives 1906, and the second of two regroupings wins. The request f matches F, yet
    // the property is dumped as it was set.
    EXPECT_EQ(s.out, "Libellé court\n"
                     "1234\n"
                     "ADC|Acte\n"
                     "1234@1906\n"
                     "CheminSESAMIni=/etc/ccam/SESAM.INI\n"
                     "UseSrt=1\n"
                     "SpecialitePraticien=41\n"
                     "CodeCCAMSelected=ABCD001\n"
                     "LibelleLongCodeCCAM=\n"
                     "LibelleCourtCodeCCAM=\n"
                     "DateReference=20230101\n"
                     "Modificateurs=f\n"
                     "ModificateursActivite1=\n"
                     "ModificateursActivite4=\n"
                     "ModificateursActivite5=\n"
                     "PrixBaseCCAM=\n"
                     "RegroupementCCAM=\n"
                     "GrilleTarifaire=G\n");
}

TEST_F(LigneDeCommande, BoitesSurLaSortieDErreur)
{
    script({reponse("Connection_CCAM_K4", 1), reponse("LibelleLong_CCAM_K4", -2),
            QJsonObject{{"lastError", "ligne 1\r\nligne 2\nligne 3"}}});
    // The second label has no scripted answer and is taken as an unknown act.
    const Sortie s = lance({"--code", "X", "GetLibelleLongCodeCCAM", "GetLibelleCodeCCAM"});
    // A box does not change the status: the method still returned a text, here an empty one.
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(s.out, "\nActe Inconnu !\n");
    // A box takes one line of standard error: CR LF and LF both become " / ".
    EXPECT_EQ(s.err, "[critical] Anomalie (LibelleLong_CCAM): Anomalie n°-2 / ligne 1 / ligne 2 / ligne 3\n");

    script({reponse("Connection_CCAM_K4", -5), QJsonObject{{"lastError", "absent"}}});
    const Sortie refus = lance({"--ini", "", "GetLibelleCodeCCAM"});
    EXPECT_EQ(refus.code, 0);
    EXPECT_EQ(refus.out, "\n");
    EXPECT_EQ(refus.err, "[critical] Anomalie (Connection_CCAM_K4): Anomalie n°-5 / absent\n"
                         "[information] Chemin du fichier SESAM.INI: \n");
}

TEST_F(LigneDeCommande, ErreurDAutomationArreteLesAppels)
{
    // The library path leads to an engine without the price entries, so the second method fails
    // and the third is not run.
    env.insert("LD_LIBRARY_PATH", qEnvironmentVariable("CCAM_SCRIPTED_ENGINE_SANS_PRIX_DIR"));
    script({reponse("Connection_CCAM_K4", 1), reponse("Libelle_CCAM_K4", 1, {"Court"}),
            reponse("LibelleLong_CCAM_K4", 1, {"Long"})});
    const Sortie s = lance({"--code", "X", "GetLibelleCodeCCAM", "GetLPrixCodeCCAM", "GetLibelleLongCodeCCAM"});
    EXPECT_EQ(s.code, 2);
    EXPECT_EQ(s.out, "Court\n"); // printed before the error, and nothing after it
    EXPECT_TRUE(s.err.contains("GetPrixUnitaireActeSupplement_CCAM_K4")) << s.err.toStdString();
}

TEST_F(LigneDeCommande, ReglagesRegionauxDeLEnvironnement)
{
    struct Cas {
        const char *locale;
        const char *prix;
        int code;
        QString sortie;
    };
    // A price is read and written with the decimal separator of the locale: 12.345 gives 1234.5
    // under en_US, but under fr_FR the point is refused with status 2.
    const std::vector<Cas> cas = {
        {"en_US.UTF-8", "12.345", 0, "1234.5\n"},
        {"fr_FR.UTF-8", "12,345", 0, "1234,5\n"},
        {"fr_FR.UTF-8", "12.345", 2, ""}, // read with the regional separator only
        {"C", "12.345", 0, "1234.5\n"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.prix);
        script({reponse("Connection_CCAM_K4", 1),
                reponse("GetPrixUnitaireActeSupplement_CCAM_K4", 1, {}, {QJsonArray{c.prix, ""}})});
        // LC_ALL outranks LANG and the other LC_ variables, so settings inherited from the system
        // cannot change the outcome.
        env.insert("LC_ALL", c.locale);
        env.insert("LANG", c.locale);
        const Sortie s = lance({"--code", "X", "GetLPrixCodeCCAM"});
        EXPECT_EQ(s.code, c.code) << s.err.toStdString();
        EXPECT_EQ(s.out, c.sortie);
        if (c.code == 2) {
            EXPECT_TRUE(s.err.contains(c.prix)) << s.err.toStdString();
        }
    }
}

TEST_F(LigneDeCommande, LotUneLigneParCode)
{
    // B001's price text does not read under the French settings: an
    // automation error for that field only; C001's label fails with a box.
    script({reponse("Connection_CCAM_K4", 1),
            pourCode("A001", reponse("Libelle_CCAM_K4", 1, {"Libellé\tavec tabulation"})),
            pourCode("B001", reponse("Libelle_CCAM_K4", 1, {"Deuxième"})),
            pourCode("C001", reponse("Libelle_CCAM_K4", -3)),
            pourCode("A001", reponse("GetPrixUnitaireActeSupplement_CCAM_K4", 1, {}, {QJsonArray{"12,34", ""}})),
            pourCode("B001", reponse("GetPrixUnitaireActeSupplement_CCAM_K4", 1, {}, {QJsonArray{"12.34", ""}})),
            pourCode(" a001 ", reponse("GetPrixUnitaireActeSupplement_CCAM_K4", 1, {}, {QJsonArray{"1", ""}})),
            QJsonObject{{"lastError", "inconnu"}}});
    QFile codes(dossier.filePath("codes.txt"));
    ASSERT_TRUE(codes.open(QIODevice::WriteOnly));
    // CR LF and LF lines, blank lines skipped, a code kept as written, no final line break.
    codes.write("A001\r\n\n   \nB001\n a001 \nC001");
    // Closed before the run so that the buffered bytes are in the file when the program opens it.
    codes.close();
    const QStringList methodes = {"GetLibelleCodeCCAM", "getlprixcodeccam"};
    // One line per code with the fields split by tabs, so a tab inside a label becomes a space. "
    // a001 " has no label scripted under its key but a price of 1, hence 100; C001 has an empty
    // label and, with no price scripted, 0.
    const QString attendu = "A001\tLibellé avec tabulation\t1234\n"
                            "B001\tDeuxième\t\n"
                            " a001 \tActe Inconnu !\t100\n"
                            "C001\t\t0\n";
    // Errors carry the code first and the method name as it was typed.
    const QString erreurs = "B001\t[automation 13] getlprixcodeccam: ";
    const QString boite = "C001\t[critical] Anomalie (Libelle_CCAM_K4): Anomalie n°-3 / inconnu\n";

    const Sortie fichier = lance(QStringList{"--date", "20240101", "--codes", codes.fileName()} + methodes);
    // One field failed, so the status is 2, although the later codes were still handled.
    EXPECT_EQ(fichier.code, 2);
    EXPECT_EQ(fichier.out, attendu);
    EXPECT_TRUE(fichier.err.startsWith(erreurs)) << fichier.err.toStdString();
    EXPECT_TRUE(fichier.err.contains("12.34")) << fichier.err.toStdString();
    EXPECT_TRUE(fichier.err.endsWith(boite)) << fichier.err.toStdString();
    EXPECT_EQ(fichier.err.count('\n'), 2) << fichier.err.toStdString();

    codes.open(QIODevice::ReadOnly);
    // A hyphen stands for standard input, and the same bytes must give the same output and errors
    // as the file did.
    const Sortie entree = lance(QStringList{"--codes=-"} + methodes, codes.readAll());
    EXPECT_EQ(entree.code, 2);
    EXPECT_EQ(entree.out, attendu);
    EXPECT_EQ(entree.err, fichier.err);

    // Without an error the status is 0; an empty input prints nothing.
    const Sortie seul = lance({"--codes", "-", "GetLibelleCodeCCAM"}, "A001\n");
    EXPECT_EQ(seul.code, 0) << seul.err.toStdString();
    EXPECT_EQ(seul.out, "A001\tLibellé avec tabulation\n");
    const Sortie vide = lance({"--codes", "-", "GetLibelleCodeCCAM"});
    EXPECT_EQ(vide.code, 0);
    EXPECT_EQ(vide.out, "");
}

TEST_F(LigneDeCommande, LotLignesFautives)
{
    // --codes needs a value and at least one method, and excludes --code and --dump.
    const std::vector<QStringList> fautives = {
        {"--codes"},
        {"--codes", "", "GetLibelleCodeCCAM"},
        {"--codes", "-"},
        {"--codes", "-", "--code", "X", "GetLibelleCodeCCAM"},
        {"--codes", "-", "--dump", "GetLibelleCodeCCAM"},
        {"--codes", "-", "Start"},
    };
    for (const QStringList &args : fautives) {
        SCOPED_TRACE(args.join(' ').toStdString());
        // A valid code is supplied, so the refusal comes from the arguments.
        const Sortie s = lance(args, "A001\n");
        EXPECT_EQ(s.code, 64);
        EXPECT_TRUE(s.out.isEmpty()) << s.out.toStdString();
        EXPECT_TRUE(s.err.contains("Usage : ccam-k4")) << s.err.toStdString();
    }
    const QString absent = dossier.filePath("absent.txt");
    const Sortie s = lance({"--codes", absent, "GetLibelleCodeCCAM"});
    EXPECT_EQ(s.code, 66);
    EXPECT_TRUE(s.out.isEmpty());
    EXPECT_TRUE(s.err.startsWith("ccam-k4 : impossible de lire " + absent)) << s.err.toStdString();
}

int main(int argc, char **argv)
{
    // QCoreApplication needs no display, and the program under test lives in its own process.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

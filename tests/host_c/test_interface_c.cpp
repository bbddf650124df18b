// The C interface: conversions and errors of the dispatch calls, the one
// thread rule, boxes handed to the host, calls refused while Start runs.
// Run with "--core" or "--sans-ecran", it checks instead that no control is
// made where no widget can be.

#include "ScriptedEngine.h"
#include "Services.h"
#include "ccam_selector_c.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Packs a result and its output texts into one scripted answer. The list is taken by value so that
// it can be moved, and may be left out when the engine call gives no text back.
ScriptedEngine::Answer reponse(int32_t resultat, QStringList sorties = {})
{
    ScriptedEngine::Answer a;
    a.result = resultat;
    a.outputs = std::move(sorties);
    return a;
}

// Reads a property as text and settles the ownership: the value is copied into a std::string, then
// the library's buffer is released. A failed read gives "<erreur>", which cannot be mistaken for
// an empty property, and the return code goes to the optional last argument.
std::string lit(ccam_ctl *c, const char *nom, int *code = nullptr)
{
    // Starts as a non-null value that is never dereferenced, so that finding null after a failure
    // proves the call itself cleared the output.
    char *v = reinterpret_cast<char *>(1);
    const int r = ccam_ctl_lire_texte_nom(c, nom, &v);
    if (code != nullptr)
        *code = r;
    if (r != CCAM_CTL_OK) {
        EXPECT_EQ(v, nullptr) << nom;
        return "<erreur>";
    }
    std::string s(v);
    ccam_ctl_liberer(v);
    return s;
}

// Gives each test its own control over a reset engine script. Creation and destruction both run on
// the thread that runs the test, as a control refuses calls from another one.
class InterfaceC : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedEngine::reset();
        ASSERT_EQ(ccam_ctl_creer(&ctl), CCAM_CTL_OK) << ccam_ctl_erreur_texte();
    }
    void TearDown() override
    {
        EXPECT_EQ(ccam_ctl_detruire(ctl), CCAM_CTL_OK);
        // The box handler is not tied to a control, so it outlives the one just destroyed.
        // Removing it keeps a later test from writing into a local list of this one.
        ccam_ctl_messages(nullptr, nullptr);
    }
    ccam_ctl *ctl = nullptr;
};

} // namespace

TEST_F(InterfaceC, ProprietesEtConversions)
{
    // One write by name, with its return code, the error number it leaves and the value then read
    // back. A null in the last column skips the reading.
    struct Cas {
        const char *nom;
        const char *ecrit; // nullptr: nothing written
        int code;
        int32_t numero;
        const char *relu;  // as text
    };
    // The rows share one control, so their order counts: "abc" is refused with 13 and the 12 of
    // the row before is read back. 99999999999 is a number but exceeds 2147483647, hence 6 and not
    // 13, and the property stays at 0.
    const Cas cas[] = {
        {"UseSrt", "12", CCAM_CTL_OK, 0, "12"},
        {"usesrt", "abc", CCAM_CTL_ERREUR_AUTOMATION, 13, "12"},   // refused, value kept
        {"SpecialitePraticien", "99999999999", CCAM_CTL_ERREUR_AUTOMATION, 6, "0"},
        {"CodeCCAMSelected", "Médecine é€ \t", CCAM_CTL_OK, 0, "Médecine é€ \t"},
        {"GetLibelleCodeCCAM", "x", CCAM_CTL_ERREUR_AUTOMATION, 438, nullptr}, // a method is not written
        {"Inexistant", "x", CCAM_CTL_ERREUR_AUTOMATION, 438, nullptr},
        {nullptr, "x", CCAM_CTL_ERREUR_AUTOMATION, 438, nullptr},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom ? c.nom : "(nul)");
        EXPECT_EQ(ccam_ctl_ecrire_texte_nom(ctl, c.nom, c.ecrit), c.code);
        EXPECT_EQ(ccam_ctl_erreur_numero(), c.numero);
        // A success empties the error text: the fourth row succeeds right after a refused one and
        // must not show its message.
        if (c.code == CCAM_CTL_OK)
            EXPECT_STREQ(ccam_ctl_erreur_texte(), "");
        else
            EXPECT_STRNE(ccam_ctl_erreur_texte(), "");
        // The reading comes after the error checks because it is a call too, and would replace the
        // last error under test.
        if (c.relu != nullptr) {
            EXPECT_EQ(lit(ctl, c.nom), c.relu);
        }
    }
    int code = 0;
    EXPECT_EQ(lit(ctl, "Inexistant", &code), "<erreur>");
    EXPECT_EQ(code, CCAM_CTL_ERREUR_AUTOMATION);
    EXPECT_STREQ(ccam_ctl_erreur_texte(), "Propriété ou méthode non gérée par cet objet");

    // Integers both ways; a text property read as an integer must hold one.
    int32_t n = -1;
    ASSERT_EQ(ccam_ctl_ecrire_entier(ctl, ccam_ctl_id_de_nom("SpecialitePraticien"), -41), CCAM_CTL_OK);
    EXPECT_EQ(ccam_ctl_lire_entier_nom(ctl, "SpecialitePraticien", &n), CCAM_CTL_OK);
    EXPECT_EQ(n, -41);
    // An integer written to a text property is stored as its decimal text.
    EXPECT_EQ(ccam_ctl_ecrire_entier_nom(ctl, "DateReference", 20250101), CCAM_CTL_OK);
    EXPECT_EQ(lit(ctl, "DateReference"), "20250101");
    // The property still holds the "Médecine é€" text written by the table, which is no number:
    // 13. The digits written next form a number too large for 32 bits: 6.
    EXPECT_EQ(ccam_ctl_lire_entier_nom(ctl, "CodeCCAMSelected", &n), CCAM_CTL_ERREUR_AUTOMATION);
    EXPECT_EQ(ccam_ctl_erreur_numero(), 13);
    ASSERT_EQ(ccam_ctl_ecrire_texte_nom(ctl, "Modificateurs", "99999999999"), CCAM_CTL_OK);
    EXPECT_EQ(ccam_ctl_lire_entier_nom(ctl, "Modificateurs", &n), CCAM_CTL_ERREUR_AUTOMATION);
    EXPECT_EQ(ccam_ctl_erreur_numero(), 6);
    EXPECT_EQ(n, -41); // untouched on failure

    // Ids, case-insensitive names; null arguments.
    EXPECT_EQ(ccam_ctl_id_de_nom("getlprixcodeccam"), 0x6003000A);
    EXPECT_EQ(ccam_ctl_id_de_nom("GrilleTarifaire"), 0x40030029);
    EXPECT_EQ(ccam_ctl_id_de_nom("Rien"), CCAM_CTL_DISPID_INCONNU);
    EXPECT_EQ(ccam_ctl_id_de_nom(nullptr), CCAM_CTL_DISPID_INCONNU);
    EXPECT_EQ(ccam_ctl_lire_texte(nullptr, 0x4003001C, nullptr), CCAM_CTL_ERREUR_ARGUMENT);
    // An argument error has no automation number of its own, so the interface's return code serves
    // as the number as well.
    EXPECT_EQ(ccam_ctl_erreur_numero(), CCAM_CTL_ERREUR_ARGUMENT);
    EXPECT_EQ(ccam_ctl_lire_entier(ctl, 0x4003001D, nullptr), CCAM_CTL_ERREUR_ARGUMENT);
    EXPECT_EQ(ccam_ctl_ecrire_texte(ctl, 0x4003001C, nullptr), CCAM_CTL_ERREUR_ARGUMENT);
    EXPECT_EQ(ccam_ctl_creer(nullptr), CCAM_CTL_ERREUR_ARGUMENT);
    // Destroying a null control is accepted and does nothing, so a host can clean up without
    // testing first.
    EXPECT_EQ(ccam_ctl_detruire(nullptr), CCAM_CTL_OK);
    EXPECT_STREQ(ccam_ctl_version(), "1.03");
}

TEST_F(InterfaceC, MethodesErreursDuMoteurEtBoites)
{
    ScriptedEngine::setAnswer("Connection_CCAM_K4", reponse(1));
    ScriptedEngine::setAnswer("Libelle_CCAM_K4", reponse(1, {"Libellé court"}));
    ScriptedEngine::setAnswer("LibelleLong_CCAM_K4", reponse(-2));
    ScriptedEngine::setLastError("dernière erreur");
    // Holds its own copies of the title and text, so the checks below do not depend on how long
    // the pointers given to the handler stay valid.
    struct Boite {
        int icone;
        std::string titre, texte;
    };
    std::vector<Boite> boites;
    // The lambda captures nothing, which lets it convert to a plain C function pointer. The list
    // reaches it through the user data pointer instead, and must therefore outlive the calls.
    ASSERT_EQ(ccam_ctl_messages(
                  [](void *d, int icone, const char *titre, const char *texte) {
                      static_cast<std::vector<Boite> *>(d)->push_back({icone, titre, texte});
                  },
                  &boites),
              CCAM_CTL_OK);
    ASSERT_EQ(ccam_ctl_ecrire_texte_nom(ctl, "CodeCCAMSelected", "ABCD001"), CCAM_CTL_OK);

    char *r = nullptr;
    ASSERT_EQ(ccam_ctl_invoquer(ctl, ccam_ctl_id_de_nom("GetLibelleCodeCCAM"), &r), CCAM_CTL_OK);
    EXPECT_STREQ(r, "Libellé court");
    ccam_ctl_liberer(r);
    EXPECT_EQ(ccam_ctl_invoquer_nom(ctl, "GetLibelleCodeCCAM", nullptr), CCAM_CTL_OK); // result dropped

    // An engine anomaly is a box, not a failure of the call.
    ASSERT_EQ(ccam_ctl_invoquer_nom(ctl, "GetLibelleLongCodeCCAM", &r), CCAM_CTL_OK);
    EXPECT_STREQ(r, "");
    ccam_ctl_liberer(r);
    // A count of one also shows that the two successful calls above raised no box.
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].icone, CCAM_CTL_ICONE_CRITIQUE);
    EXPECT_EQ(boites[0].titre, "Anomalie (LibelleLong_CCAM)");
    EXPECT_EQ(boites[0].texte.rfind("Anomalie n°-2", 0), 0u) << boites[0].texte;
    EXPECT_NE(boites[0].texte.find("dernière erreur"), std::string::npos);

    // This engine has no price entry point: the control's automation error.
    r = reinterpret_cast<char *>(1);
    EXPECT_EQ(ccam_ctl_invoquer_nom(ctl, "GetLPrixCodeCCAM", &r), CCAM_CTL_ERREUR_AUTOMATION);
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(ccam_ctl_erreur_numero(), 453);
    EXPECT_NE(std::strstr(ccam_ctl_erreur_texte(), "GetPrixUnitaireActeSupplement_CCAM_K4"), nullptr)
        << ccam_ctl_erreur_texte();
    // Reading a method's id calls it, as automation allows.
    EXPECT_EQ(lit(ctl, "GetLibelleCodeCCAM"), "Libellé court");
}

TEST_F(InterfaceC, UnSeulFilDExecution)
{
    ASSERT_EQ(ccam_ctl_ecrire_texte_nom(ctl, "CodeCCAMSelected", "A"), CCAM_CTL_OK);
    // The other thread only stores what it gets; the checks wait until it has been joined.
    int lecture = 0, ecriture = 0, destruction = 0, creation = 0;
    int32_t numero = 0;
    std::string texte;
    ccam_ctl *autre = reinterpret_cast<ccam_ctl *>(1);
    std::thread([&] {
        char *v = nullptr;
        lecture = ccam_ctl_lire_texte_nom(ctl, "CodeCCAMSelected", &v);
        // The last error is kept per thread, so its number and text have to be fetched here,
        // before the next call replaces them and before the thread ends.
        numero = ccam_ctl_erreur_numero();
        texte = ccam_ctl_erreur_texte();
        ecriture = ccam_ctl_ecrire_texte_nom(ctl, "CodeCCAMSelected", "B");
        destruction = ccam_ctl_detruire(ctl);
        // Even a new control is refused away from the first thread, and the non-null start value
        // of the output shows that it is cleared.
        creation = ccam_ctl_creer(&autre);
    }).join();
    EXPECT_EQ(lecture, CCAM_CTL_ERREUR_FIL);
    EXPECT_EQ(numero, CCAM_CTL_ERREUR_FIL);
    EXPECT_NE(texte.find("fil d'exécution"), std::string::npos) << texte;
    EXPECT_EQ(ecriture, CCAM_CTL_ERREUR_FIL);
    EXPECT_EQ(destruction, CCAM_CTL_ERREUR_FIL);
    EXPECT_EQ(creation, CCAM_CTL_ERREUR_FIL);
    EXPECT_EQ(autre, nullptr);
    // Nothing changed, and this thread's own last error is its own.
    EXPECT_EQ(lit(ctl, "CodeCCAMSelected"), "A");
    EXPECT_EQ(ccam_ctl_erreur_numero(), 0);
}

// The host's own GLib source, as a GTK host would add it: Qt dispatches
// through GLib's main context, so it keeps running inside Start's loop.
struct Glib {
    using Source = int (*)(void *);
    // Function pointers with the C signatures of g_timeout_add and g_source_remove, so the test
    // needs neither GLib's headers nor a link to it. They stay null when the lookup fails.
    unsigned (*ajoute)(unsigned, Source, void *) = nullptr;
    int (*retire)(unsigned) = nullptr;
    Glib()
    {
        // RTLD_NOLOAD gives a handle only if the library is already in the process. The source is
        // thus added to the GLib that Qt itself loaded, and a Qt built without it leaves both
        // pointers null for the test to report.
        if (void *lib = dlopen("libglib-2.0.so.0", RTLD_NOW | RTLD_NOLOAD)) {
            ajoute = reinterpret_cast<decltype(ajoute)>(dlsym(lib, "g_timeout_add"));
            retire = reinterpret_cast<decltype(retire)>(dlsym(lib, "g_source_remove"));
        }
    }
};

// Carries the control into the timer callback and brings the results of the nested calls back. The
// callback holds a pointer to it, so it must live as long as the source does.
struct DansStart {
    ccam_ctl *ctl = nullptr;
    bool vu = false;
    int methode = 0, destruction = 0, lecture = 0;
    std::string code;
};

TEST_F(InterfaceC, StartGardeLaBoucleGlibEtRefuseLesAppelsImbriques)
{
    ScriptedEngine::setAnswer("Connection_CCAM_K4", reponse(1));
    // Boxes go to the host's handler once one is set; this one drops them, so none can stand in
    // front of the dialog.
    ccam_ctl_messages([](void *, int, const char *, const char *) {}, nullptr);
    ASSERT_EQ(ccam_ctl_ecrire_texte_nom(ctl, "CodeCCAMSelected", "ABCD001"), CCAM_CTL_OK);
    const Glib glib;
    ASSERT_TRUE(glib.ajoute && glib.retire) << "Qt without GLib's main context";
    DansStart etat;
    etat.ctl = ctl;
    // The source is added before Start, which does not return until the dialog closes. It fires
    // every 5 ms inside Start's loop, where returning 1 keeps it and returning 0 removes it.
    const unsigned source = glib.ajoute(
        5,
        [](void *d) -> int {
            auto &e = *static_cast<DansStart *>(d);
            auto *dialogue = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialogue == nullptr || dialogue->objectName() != "frmSelectCCAM")
                return 1; // again
            e.vu = true;
            e.methode = ccam_ctl_invoquer_nom(e.ctl, "GetLibelleCodeCCAM", nullptr);
            e.destruction = ccam_ctl_detruire(e.ctl);
            // Reading a property stays allowed while Start runs, unlike the method call and the
            // destruction just before it.
            e.code = lit(e.ctl, "CodeCCAMSelected", &e.lecture);
            dialogue->reject(); // "&Annuler"
            return 0;
        },
        &etat);
    // Declared after the results so that it is destroyed before them; it closes whatever dialog is
    // still modal after 20 seconds, letting Start return and the assertions report.
    QTimer garde; // a failed check above cannot leave the dialog open
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->reject();
    });
    garde.start(20000);
    ASSERT_EQ(ccam_ctl_invoquer_nom(ctl, "Start", nullptr), CCAM_CTL_OK) << ccam_ctl_erreur_texte();
    // A callback that saw the dialog returned 0 and its source is already gone. Otherwise the
    // source still points to the local results and has to be removed before they go out of scope.
    if (!etat.vu)
        glib.retire(source);
    ASSERT_TRUE(etat.vu);
    EXPECT_EQ(etat.methode, CCAM_CTL_ERREUR_OCCUPE);
    EXPECT_EQ(etat.destruction, CCAM_CTL_ERREUR_OCCUPE);
    EXPECT_EQ(etat.lecture, CCAM_CTL_OK);
    EXPECT_EQ(etat.code, "ABCD001");
    // Cancelled: the act is gone; the control takes calls again.
    EXPECT_EQ(lit(ctl, "CodeCCAMSelected"), "");
    EXPECT_EQ(ccam_ctl_invoquer_nom(ctl, "GetLibelleCodeCCAM", nullptr), CCAM_CTL_OK);
}

// The switch of the practitioner's store: a file, none, the default place;
// refused while Start runs.
TEST_F(InterfaceC, ActesFrequentsChoisisParLHote)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // Moves the default data place into the temporary directory, so the last case below does not
    // touch the user's own files. It has to be set before that place is looked up.
    setenv("XDG_DATA_HOME", QFile::encodeName(dossier.filePath("donnees")).constData(), 1);
    const QString fichier = dossier.filePath("actes.sqlite");
    // A single favourite in the host's file is enough to make the dialog open in mode 2 instead of
    // 0, which is how the test tells whether the file was read.
    Services::actesFrequentsSQLite(fichier)->marquerFavori("ABCD001", true);
    ScriptedEngine::setAnswer("Connection_CCAM_K4", reponse(1));
    ScriptedEngine::setAnswer("LibelleLong_CCAM_K4", reponse(1, {"Acte habituel"}), "ABCD001");
    ScriptedEngine::setAnswer("Activite_CCAM_K4", reponse(1, {"1"}));
    ScriptedEngine::setAnswer("Phase_CCAM_K4", reponse(1, {"0"}));
    ccam_ctl_messages([](void *, int, const char *, const char *) {}, nullptr);

    // Start with no act: the mode the dialog opened in, and the switch refused meanwhile.
    const auto ouvertureEtRefus = [&](int *mode, int *refus) {
        // A repeating timer, because the dialog exists only once the blocking Start call below is
        // under way. Each tick does nothing until the dialog is there.
        QTimer sonde;
        QObject::connect(&sonde, &QTimer::timeout, [&] {
            auto *dialogue = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // Waiting for visibility as well means the buttons are read once the dialog is shown,
            // not while it is being prepared.
            if (dialogue == nullptr || dialogue->objectName() != "frmSelectCCAM" || !dialogue->isVisible())
                return;
            // The mode is the index of the checked button among optSearch(0) to optSearch(3).
            for (int i = 0; i < 4; ++i)
                if (dialogue->findChild<QRadioButton *>(QString("optSearch(%1)").arg(i))->isChecked())
                    *mode = i;
            *refus = ccam_ctl_actes_frequents("");
            dialogue->reject();
        });
        sonde.start(5);
        ASSERT_EQ(ccam_ctl_ecrire_texte_nom(ctl, "CodeCCAMSelected", ""), CCAM_CTL_OK);
        ASSERT_EQ(ccam_ctl_invoquer_nom(ctl, "Start", nullptr), CCAM_CTL_OK) << ccam_ctl_erreur_texte();
    };
    // Starts outside the range 0 to 3, so a probe that never ran cannot pass for a mode.
    int mode = -1, refus = 0;
    ASSERT_EQ(ccam_ctl_actes_frequents(fichier.toUtf8().constData()), CCAM_CTL_OK);
    ouvertureEtRefus(&mode, &refus);
    EXPECT_EQ(mode, 2) << "the host's file was not read";
    EXPECT_EQ(refus, CCAM_CTL_ERREUR_OCCUPE);

    ASSERT_EQ(ccam_ctl_actes_frequents(nullptr), CCAM_CTL_OK);
    // The mode still holds 2 from the first opening, so finding 0 proves that the dialog was
    // opened and read again.
    ouvertureEtRefus(&mode, &refus);
    EXPECT_EQ(mode, 0);

    ASSERT_EQ(ccam_ctl_actes_frequents(""), CCAM_CTL_OK);
    ouvertureEtRefus(&mode, &refus);
    EXPECT_EQ(mode, 0);
    // An empty new store also opens in mode 0, just like no store at all. The file created under
    // the default place is what sets the two cases apart.
    EXPECT_TRUE(QFile::exists(dossier.filePath("donnees/ccam-selector/actes-frequents.sqlite")));
    // The switch belongs to the process, not to a control. It is put back to no store before the
    // temporary directory disappears.
    ASSERT_EQ(ccam_ctl_actes_frequents(nullptr), CCAM_CTL_OK);
}

// Without a mode argument the tests run with no QApplication made here, so the first control
// created must cope with that. With one, gtest is bypassed and a single creation is checked, in a
// process of its own because an application object or the environment would affect the other
// tests.
int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--core" || mode == "--sans-ecran") {
        // No widget can be made: the interface says so instead of ending the process.
        int qtArgc = 1;
        // Qt is given an argument count of 1, so it sees the program name and not the mode. Either
        // a core application without widget support exists, or the variables that select a
        // platform or display are cleared; QT_QPA_PLATFORM counts too, as an offscreen platform
        // would let widgets be made.
        QCoreApplication *core = nullptr;
        if (mode == "--core")
            core = new QCoreApplication(qtArgc, argv);
        else
            for (const char *v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                unsetenv(v);
        ccam_ctl *c = reinterpret_cast<ccam_ctl *>(1);
        const int r = ccam_ctl_creer(&c);
        std::printf("%d %d %s\n", r, ccam_ctl_erreur_numero(), ccam_ctl_erreur_texte());
        // Still null in the "--sans-ecran" case, where deleting it does nothing.
        delete core;
        // The exit status is 0 only if the code is the expected one, the output was cleared and an
        // error text is present.
        return r == CCAM_CTL_ERREUR_APPLICATION && c == nullptr && ccam_ctl_erreur_texte()[0] != '\0' ? 0 : 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

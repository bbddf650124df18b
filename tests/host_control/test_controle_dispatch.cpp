// The dispatch table and the meta-object face of the control.

#include "ControleTest.h"

#include <QMetaMethod>
#include <QMetaProperty>

namespace {

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class Dispatch : public ControleTest {};

// One expected member: its name, its id and whether it is a property or a method. Property ids run
// from 0x4003001C and method ids from 0x60030008, but the rows follow the slots and not the ids:
// GrilleTarifaire, 0x40030029, comes after GetModificateursCompletCCAM, 0x6003000B.
struct Attendu {
    const char *nom;
    int32_t id;
    bool propriete;
};

// The published interface, slot by slot.
const std::vector<Attendu> interfacePubliee = {
    {"CheminSESAMIni", 0x4003001C, true},
    {"UseSrt", 0x4003001D, true},
    {"SpecialitePraticien", 0x4003001E, true},
    {"CodeCCAMSelected", 0x4003001F, true},
    {"LibelleLongCodeCCAM", 0x40030020, true},
    {"LibelleCourtCodeCCAM", 0x40030021, true},
    {"DateReference", 0x40030022, true},
    {"Modificateurs", 0x40030023, true},
    {"ModificateursActivite1", 0x40030024, true},
    {"ModificateursActivite4", 0x40030025, true},
    {"ModificateursActivite5", 0x40030026, true},
    {"PrixBaseCCAM", 0x40030027, true},
    {"RegroupementCCAM", 0x40030028, true},
    {"Start", 0x60030008, false},
    {"GetLibelleCodeCCAM", 0x60030009, false},
    {"GetLPrixCodeCCAM", 0x6003000A, false},
    {"GetModificateursCompletCCAM", 0x6003000B, false},
    {"GrilleTarifaire", 0x40030029, true},
    {"GetModificateursActeCCAM", 0x6003000C, false},
    {"GetCodeRegroupementActeCCAM", 0x6003000D, false},
    {"GetLibelleLongCodeCCAM", 0x6003000E, false},
    {"GetListeCompatibilitesActeCCAM", 0x6003000F, false},
    {"GetLPrixAvecModificateurCodeCCAM", 0x60030010, false},
};

} // namespace

TEST_F(Dispatch, IdsPubliesDansLOrdreDesEmplacements)
{
    const auto &membres = ctlCCAM_K4::Membres();
    // Stops the test on a different size, since the loop uses one index for both lists and would
    // read past the end of the shorter.
    ASSERT_EQ(membres.size(), interfacePubliee.size());
    for (size_t i = 0; i < membres.size(); ++i) {
        SCOPED_TRACE(interfacePubliee[i].nom);
        EXPECT_STREQ(membres[i].nom, interfacePubliee[i].nom);
        EXPECT_EQ(membres[i].id, interfacePubliee[i].id);
        EXPECT_EQ(membres[i].propriete, interfacePubliee[i].propriete);
        EXPECT_EQ(ctlCCAM_K4::IdDeNom(interfacePubliee[i].nom), interfacePubliee[i].id);
        // Names are matched without regard to case, so the lower-case form must give the same id.
        EXPECT_EQ(ctlCCAM_K4::IdDeNom(QString(interfacePubliee[i].nom).toLower()), interfacePubliee[i].id);
    }
    EXPECT_EQ(ctlCCAM_K4::IdDeNom("Inexistant"), ctlCCAM_K4::DispidInconnu);
    EXPECT_EQ(ctlCCAM_K4::IdDeNom(""), ctlCCAM_K4::DispidInconnu);
}

TEST_F(Dispatch, ProprietesParIdEtParLeMetaObjet)
{
    // A control of its own rather than the fixture's, whose SESAM.INI path is already set and
    // would fail the check for empty properties.
    ctlCCAM_K4 neuf;
    for (const Attendu &a : interfacePubliee) {
        if (!a.propriete)
            continue;
        SCOPED_TRACE(a.nom);
        const auto lu = neuf.Lire(a.id);
        ASSERT_TRUE(lu.ok);
        // These two properties hold integers and the others text. The choice sets both the
        // expected start value, 0 or an empty string, and the type written next.
        const bool entier = QString(a.nom) == "UseSrt" || QString(a.nom) == "SpecialitePraticien";
        EXPECT_EQ(lu.valeur, entier ? QVariant(0) : QVariant(QString())); // a new instance starts empty
        const QVariant valeur = entier ? QVariant(42) : QVariant(QString("valeur de %1").arg(a.nom));
        ASSERT_TRUE(neuf.Ecrire(a.id, valeur).ok);
        EXPECT_EQ(neuf.Lire(a.id).valeur, valeur);
        EXPECT_EQ(neuf.property(a.nom), valeur); // the same field behind both faces
        // Invoking a property's id without arguments reads it.
        EXPECT_EQ(neuf.Invoquer(a.id).valeur, valeur);
    }
    // The 14 Q_PROPERTYs in slot order, after QWidget's own.
    const QMetaObject *mo = neuf.metaObject();
    QStringList proprietes;
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
        proprietes << mo->property(i).name();
    QStringList attendues;
    for (const Attendu &a : interfacePubliee)
        if (a.propriete)
            attendues << a.nom;
    EXPECT_EQ(proprietes, attendues);
    QStringList methodes;
    // Signals and slots are left out, so what remains is the set of plain invokable methods.
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i)
        if (mo->method(i).methodType() == QMetaMethod::Method)
            methodes << mo->method(i).name();
    // This agrees with the table: 23 rows less 14 properties leave 9 methods, Start among them.
    EXPECT_EQ(methodes.size(), 9);
}

TEST_F(Dispatch, ErreursRenduesCommeValeurs)
{
    // Each call is wrapped in a function so that it runs inside the loop, under the trace that
    // names its case.
    struct Cas {
        const char *nom;
        std::function<ctlCCAM_K4::ResultatDispatch()> appel;
        int32_t code;
    };
    const int32_t idUseSrt = ctlCCAM_K4::IdDeNom("UseSrt");
    // The code tells the kinds of refusal apart: 438 for a member that does not exist or cannot be
    // written, 13 for a value of the wrong type, 6 for a number out of range. Shifting 1 left by
    // 40 gives 1099511627776, a valid number that does not fit 32 bits, hence 6 and not 13.
    const std::vector<Cas> cas = {
        {"id inconnu", [&] { return controle.Invoquer(0x12345678); }, 438},
        {"lecture d'un id inconnu", [&] { return controle.Lire(-1); }, 438},
        {"écriture d'une méthode", [&] { return controle.Ecrire(0x60030009, "x"); }, 438},
        {"UseSrt non numérique", [&] { return controle.Ecrire(idUseSrt, "abc"); }, 13},
        {"UseSrt hors de 32 bits", [&] { return controle.Ecrire(idUseSrt, qlonglong(1) << 40); }, 6},
        {"texte donné par une liste", [&] { return controle.Ecrire(0x4003001F, QVariantList{1, 2}); }, 13},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const auto r = c.appel();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.codeErreur, c.code);
        EXPECT_FALSE(r.texteErreur.isEmpty());
    }
    EXPECT_EQ(controle.UseSrt(), 0); // a refused write changes nothing
    EXPECT_EQ(controle.CodeCCAMSelected(), "");
    // A number for a text property is taken as its text, as automation converts it.
    EXPECT_TRUE(controle.Ecrire(0x4003001F, 12).ok);
    EXPECT_EQ(controle.CodeCCAMSelected(), "12");
}

TEST_F(Dispatch, StartNeRendRien)
{
    // Opening refused: Start ends at once, without a dialog, and its slot
    // returns no value.
    SE::setAnswer("Connection_CCAM_K4", reponse(0));
    const auto r = controle.Invoquer(ctlCCAM_K4::IdDeNom("Start"));
    // The engine's refusal is reported in a box and is not a dispatch error, so the call still
    // counts as successful.
    EXPECT_TRUE(r.ok) << r.texteErreur.toStdString();
    EXPECT_FALSE(r.valeur.isValid());
    EXPECT_EQ(services.boites,
              (std::vector<Boite>{{Icone::Critique, "Anomalie", "Anomalie n°0 au cours de la connection..."}}));
    // The exact list also shows that a refused opening is not followed by a closing call.
    EXPECT_EQ(SE::callNames(), QStringList{"Connection_CCAM_K4"});
}

TEST_F(Dispatch, MethodeParId)
{
    SE::setAnswer("Libelle_CCAM_K4", reponse(1, {"Court"}));
    controle.setCodeCCAMSelected("ABCD001");
    const auto r = controle.Invoquer(ctlCCAM_K4::IdDeNom("GetLibelleCodeCCAM"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.valeur, QVariant(QString("Court")));
    // The code set as a property reaches the engine as the argument of a single call, made between
    // the opening and the closing.
    EXPECT_EQ(appelsEntreOuvertureEtFermeture(), QStringList{"Libelle_CCAM_K4(ABCD001)"});
}

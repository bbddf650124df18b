// The dispatch table: the published ids of the automation interface mapped
// onto the members.

#include "ctlCCAM_K4.h"

#include <limits>

namespace {

// One row of the table: an id, a name and captureless lambdas. A property row fills lire and
// ecrire and leaves invoquer null; a method row fills invoquer alone. So a row without lire has
// invoquer, and the reverse, which lets Lire and Invoquer fall back from one to the other with a
// single null test.
struct Acces {
    int32_t id;
    const char *nom;
    // Property: getter and setter; method: invoke.
    QVariant (*lire)(ctlCCAM_K4 &);
    void (*ecrire)(ctlCCAM_K4 &, const QVariant &);
    QVariant (*invoquer)(ctlCCAM_K4 &);
};

// Goes through 64 bits so that the two failures stay distinct: 2147483648 converts, exceeds the
// int32_t maximum and throws DepassementDeCapacite, while "abc" leaves ok false and throws
// IncompatibiliteDeType.
int32_t entier(const QVariant &v)
{
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok)
        throw AutomationError(AutomationError::IncompatibiliteDeType, QStringLiteral("Incompatibilité de type"));
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        throw AutomationError(AutomationError::DepassementDeCapacite, QStringLiteral("Dépassement de capacité"));
    return static_cast<int32_t>(n);
}

QString texte(const QVariant &v)
{
    if (!v.canConvert<QString>())
        throw AutomationError(AutomationError::IncompatibiliteDeType, QStringLiteral("Incompatibilité de type"));
    return v.toString();
}

// The name is both stringified for the table and pasted into the setter's name:
// TEXTE(DateReference, ...) reads c.DateReference() and writes through c.setDateReference(). The
// conversion runs before the setter, so a value that texte rejects leaves the property as it was.
#define TEXTE(nom, id)                                                                                                 \
    Acces{id, #nom, [](ctlCCAM_K4 &c) { return QVariant(c.nom()); },                                                   \
          [](ctlCCAM_K4 &c, const QVariant &v) { c.set##nom(texte(v)); }, nullptr}
#define ENTIER(nom, id)                                                                                                \
    Acces{id, #nom, [](ctlCCAM_K4 &c) { return QVariant(c.nom()); },                                                   \
          [](ctlCCAM_K4 &c, const QVariant &v) { c.set##nom(entier(v)); }, nullptr}
// Wraps the member's return value in a QVariant, so it cannot serve a member returning void; Start
// has its row written out for that reason.
#define METHODE(nom, id) Acces{id, #nom, nullptr, nullptr, [](ctlCCAM_K4 &c) { return QVariant(c.nom()); }}

// In the slot order of the interface.
const std::vector<Acces> &table()
{
    // Built on the first call and kept until the program ends, so the row pointers that trouve
    // returns stay valid. The ids are not in ascending order, hence the linear searches.
    static const std::vector<Acces> t = {
        TEXTE(CheminSESAMIni, 0x4003001C),
        ENTIER(UseSrt, 0x4003001D),
        ENTIER(SpecialitePraticien, 0x4003001E),
        TEXTE(CodeCCAMSelected, 0x4003001F),
        TEXTE(LibelleLongCodeCCAM, 0x40030020),
        TEXTE(LibelleCourtCodeCCAM, 0x40030021),
        TEXTE(DateReference, 0x40030022),
        TEXTE(Modificateurs, 0x40030023),
        TEXTE(ModificateursActivite1, 0x40030024),
        TEXTE(ModificateursActivite4, 0x40030025),
        TEXTE(ModificateursActivite5, 0x40030026),
        TEXTE(PrixBaseCCAM, 0x40030027),
        TEXTE(RegroupementCCAM, 0x40030028),
        Acces{0x60030008, "Start", nullptr, nullptr,
              [](ctlCCAM_K4 &c) {
                  c.Start();
                  return QVariant();
              }},
        METHODE(GetLibelleCodeCCAM, 0x60030009),
        METHODE(GetLPrixCodeCCAM, 0x6003000A),
        METHODE(GetModificateursCompletCCAM, 0x6003000B),
        TEXTE(GrilleTarifaire, 0x40030029),
        METHODE(GetModificateursActeCCAM, 0x6003000C),
        METHODE(GetCodeRegroupementActeCCAM, 0x6003000D),
        METHODE(GetLibelleLongCodeCCAM, 0x6003000E),
        METHODE(GetListeCompatibilitesActeCCAM, 0x6003000F),
        METHODE(GetLPrixAvecModificateurCodeCCAM, 0x60030010),
    };
    return t;
}

const Acces *trouve(int32_t id)
{
    for (const Acces &a : table())
        if (a.id == id)
            return &a;
    return nullptr;
}

// Runs a member and turns what it throws into a result, so these exceptions do not reach the
// caller of the dispatch. An AutomationError keeps its own code and text; another std::exception
// gets the general code with what() in the text.
template <typename F> ctlCCAM_K4::ResultatDispatch protege(F f)
{
    ctlCCAM_K4::ResultatDispatch r;
    try {
        r.valeur = f();
    } catch (const AutomationError &e) {
        r.ok = false;
        r.codeErreur = e.code();
        r.texteErreur = e.texte();
    } catch (const std::exception &e) {
        r.ok = false;
        r.codeErreur = AutomationError::ErreurAutomation;
        r.texteErreur = QStringLiteral("Erreur Automation : %1").arg(QString::fromLocal8Bit(e.what()));
    }
    return r;
}

ctlCCAM_K4::ResultatDispatch nonGere()
{
    ctlCCAM_K4::ResultatDispatch r;
    r.ok = false;
    r.codeErreur = AutomationError::ProprieteOuMethodeNonGeree;
    r.texteErreur = QStringLiteral("Propriété ou méthode non gérée par cet objet");
    return r;
}

} // namespace

// The third value marks a property, judged by the presence of a getter: true for UseSrt, false for
// Start.
const std::vector<ctlCCAM_K4::Membre> &ctlCCAM_K4::Membres()
{
    static const std::vector<Membre> membres = [] {
        std::vector<Membre> m;
        for (const Acces &a : table())
            m.push_back({a.id, a.nom, a.lire != nullptr});
        return m;
    }();
    return membres;
}

int32_t ctlCCAM_K4::IdDeNom(const QString &nom)
{
    for (const Acces &a : table())
        if (nom.compare(QLatin1String(a.nom), Qt::CaseInsensitive) == 0)
            return a.id;
    return DispidInconnu;
}

// Reading the id of a method runs it: 0x60030009 has no getter, so GetLibelleCodeCCAM is called
// and its result returned.
ctlCCAM_K4::ResultatDispatch ctlCCAM_K4::Lire(int32_t id)
{
    const Acces *a = trouve(id);
    if (a == nullptr)
        return nonGere();
    return protege([&] { return a->lire != nullptr ? a->lire(*this) : a->invoquer(*this); });
}

// The id of a method is refused like an unknown one, since its row has no setter.
ctlCCAM_K4::ResultatDispatch ctlCCAM_K4::Ecrire(int32_t id, const QVariant &valeur)
{
    const Acces *a = trouve(id);
    if (a == nullptr || a->ecrire == nullptr)
        return nonGere();
    return protege([&] {
        a->ecrire(*this, valeur);
        return QVariant();
    });
}

// The mirror of Lire: invoking the id of a property returns its value.
ctlCCAM_K4::ResultatDispatch ctlCCAM_K4::Invoquer(int32_t id)
{
    const Acces *a = trouve(id);
    if (a == nullptr)
        return nonGere();
    return protege([&] { return a->invoquer != nullptr ? a->invoquer(*this) : a->lire(*this); });
}

// Scripted engine: answers what a test told it to, records every call.

#include "ScriptedEngineProtocol.h"
#include "../ScriptedEngine.h"

#include "ccam_K4.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstring>
#include <map>
#include <vector>

namespace {

using ScriptedEngine::Answer;
using ScriptedEngine::Fault;

// Holds what the exported functions share for the life of the process. The ScriptedEngine_*
// functions fill it, and each Appel reads it to pick an answer and appends to calls. Entry and key
// lead to one answer each, so scripting the same pair again replaces the earlier one. callsJson is
// kept here because ScriptedEngine_calls hands out a pointer into it.
struct Etat {
    std::map<QString, std::map<QString, Answer>> reponses; // entry -> key -> answer
    QByteArray lastError;
    QStringList calls;
    QByteArray callsJson;
    bool scriptLu = false;
};

// A function-local static is built on first use, so the state exists whichever exported function
// the test calls first.
Etat &etat()
{
    static Etat e;
    return e;
}

// Fields left out of the object fall back to Qt's defaults: no "result" gives 0, no "fault" gives
// 0 (None), and no "outputs" or "records" leaves those lists without additions.
Answer depuisJson(const QJsonObject &o)
{
    Answer r;
    r.result = o.value("result").toInt();
    // toString() yields "" for a JSON number, so numeric outputs have to be scripted as strings:
    // "2", not 2.
    for (const auto &v : o.value("outputs").toArray())
        r.outputs << v.toString();
    for (const auto &rec : o.value("records").toArray()) {
        QStringList fields;
        for (const auto &f : rec.toArray())
            fields << f.toString();
        r.records.push_back(fields);
    }
    // Presence is tested, not content: "rewrite": "" asks for the input to be emptied, while
    // leaving the field out keeps the input as it is.
    if (o.contains("rewrite")) {
        r.rewrite = true;
        r.rewriteInput = o.value("rewrite").toString();
    }
    // The number is not range-checked; a value outside Fault matches none of the tests below and
    // so acts like None.
    r.fault = static_cast<Fault>(o.value("fault").toInt());
    return r;
}

// An object with "lastError" sets just that text, and its other fields are ignored. Any other
// object becomes an answer. Without "key" it is stored under the empty string, the slot the Appel
// constructor tries last.
void ajoute(const QJsonObject &o)
{
    if (o.contains("lastError")) {
        etat().lastError = o.value("lastError").toString().toUtf8();
        return;
    }
    const QString key = o.contains("key") ? o.value("key").toString() : QString();
    etat().reponses[o.value("entry").toString()][key] = depuisJson(o);
}

void litScript()
{
    Etat &e = etat();
    if (e.scriptLu)
        return;
    // Set before the file is opened, so an unset variable or an unreadable file is not tried again
    // at each call.
    e.scriptLu = true;
    const QByteArray chemin = qgetenv("CCAM_SCRIPTED_ENGINE_SCRIPT");
    if (chemin.isEmpty())
        return;
    QFile f(QString::fromLocal8Bit(chemin));
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Text that does not parse as a JSON array gives an empty one here, and no answer is added.
    for (const auto &v : QJsonDocument::fromJson(f.readAll()).array())
        ajoute(v.toObject());
}

// The "<NULL>" marker lets a recorded call, and a key, tell a null pointer from an empty string.
QString texte(const char *s) { return s == nullptr ? QStringLiteral("<NULL>") : QString::fromUtf8(s); }
QString nombre(int32_t n) { return QString::number(n); }

// One call: records it, finds its answer and writes the outputs.
class Appel {
public:
    // Records the call first, so it is listed even when no answer matches and shows the input as
    // it was before reecrit() changes it. The answer is then looked up from the most specific key
    // to the least: for TestCodeSpecialite_CCAM_K4("ABC", 5) the keys tried are "ABC|5", "ABC" and
    // "".
    Appel(const char *entry, const QStringList &args)
    {
        litScript();
        // Both values go through one arg() call, so a "%1" inside an argument is kept as text
        // instead of being substituted.
        etat().calls << QStringLiteral("%1(%2)").arg(QLatin1String(entry), args.join('|'));
        const auto it = etat().reponses.find(QLatin1String(entry));
        if (it == etat().reponses.end())
            return;
        const QString tous = args.join('|');
        for (const QString &cle : {tous, args.value(0), QString()}) {
            const auto r = it->second.find(cle);
            if (r != it->second.end()) {
                // Works on a copy, which lets tableau() change the result for this call without
                // altering the script.
                m_r = r->second;
                return;
            }
        }
    }

    // Plays an engine that writes into its caller's input buffer. LostTerminator takes precedence
    // over a scripted rewrite.
    void reecrit(char *input)
    {
        if (m_r.fault == Fault::LostTerminator && input != nullptr) {
            // "ABC" plus its NUL becomes "ABCZ", with no terminator left at that place.
            input[std::strlen(input)] = 'Z';
            return;
        }
        if (!m_r.rewrite || input == nullptr)
            return;
        const QByteArray utf8 = m_r.rewriteInput.toUtf8();
        // The current text's length is the only room known to exist, so the new text is cut to it
        // in bytes: over "ABC", "AB" gives "AB" and "ABCDE" gives "ABC". The NUL then lands at
        // most where the old one stood.
        const size_t place = std::strlen(input);
        const size_t n = std::min(place, static_cast<size_t>(utf8.size()));
        std::memcpy(input, utf8.constData(), n);
        input[n] = '\0';
    }

    // An index beyond the scripted outputs writes an empty text, unlike the integer overload,
    // which then leaves the caller's value alone.
    void sortie(CCAM_STR *handle, int index)
    {
        if (handle == nullptr)
            return;
        // The string is freed before the handle is cleared; clearing alone would lose the last
        // pointer to it.
        if (m_r.fault == Fault::NullText) {
            ccam_str_free(*handle);
            *handle = nullptr;
            return;
        }
        const QByteArray utf8 = m_r.outputs.value(index).toUtf8();
        ccam_str_set(handle, utf8.constData(), static_cast<uint32_t>(utf8.size()));
    }

    // An output that is not a number is written as 0, the value toInt() gives on failure.
    void sortie(int32_t *n, int index)
    {
        if (n != nullptr && index < m_r.outputs.size())
            *n = m_r.outputs.at(index).toInt();
    }

    // Gives arrays the same call shape as texts, so TEXTE_VERS can serve both. The index is unused
    // because an array is filled from records, not outputs.
    void sortie(CCAM_ARRAY **handle, int) { tableau(handle); }

    // Fills the caller's array from the scripted records, then applies the fault that concerns
    // arrays. Call it before resultat(), since CountTooLarge changes the result here.
    void tableau(CCAM_ARRAY **handle)
    {
        if (handle == nullptr)
            return;
        if (m_r.fault == Fault::NullArray) {
            ccam_array_free(*handle);
            *handle = nullptr;
            return;
        }
        // Swaps the array for one of the other record kind, then goes on to fill it, so that the
        // record size is what differs. A null array counts as size 0 and gets an
        // EnregistrementCCAM3 array.
        if (m_r.fault == Fault::WrongRecordSize) {
            const uint32_t taille = *handle != nullptr ? (*handle)->record_size : 0;
            ccam_array_free(*handle);
            *handle = ccam_array_new(taille == sizeof(EnregistrementCCAM3) ? sizeof(EnregistrementCCAM2)
                                                                           : sizeof(EnregistrementCCAM3));
        }
        CCAM_ARRAY *a = *handle;
        if (a == nullptr)
            return;
        // Whatever the array held gives way to the scripted count; an answer without records
        // leaves it with none.
        ccam_array_resize(a, static_cast<uint32_t>(m_r.records.size()));
        // The field count comes from the array, not from the script: a scripted row that is too
        // short is completed with empty texts, and extra strings in it are ignored.
        const uint32_t champs = ccam_record_fields(a->record_size);
        for (uint32_t i = 0; i < a->count; ++i)
            for (uint32_t f = 0; f < champs; ++f) {
                const QByteArray utf8 = m_r.records[i].value(static_cast<int>(f)).toUtf8();
                ccam_str_set(&ccam_array_fields(a, i)[f], utf8.constData(), static_cast<uint32_t>(utf8.size()));
            }
        if (m_r.fault == Fault::NullField) {
            // A field can only be nulled inside an existing record, so an empty array first grows
            // to one.
            if (a->count == 0)
                ccam_array_resize(a, 1);
            ccam_str_free(ccam_array_fields(a, 0)[0]);
            ccam_array_fields(a, 0)[0] = nullptr;
        }
        // Replaces the scripted result: with 2 records filled, the function returns 3.
        if (m_r.fault == Fault::CountTooLarge)
            m_r.result = static_cast<int32_t>(a->count) + 1;
    }

    int32_t resultat() const { return m_r.result; }
    Fault faute() const { return m_r.fault; }

private:
    Answer m_r;
};

} // namespace

extern "C" {

// Marking the script as read keeps the file's answers from being loaded by a later call. callsJson
// is left alone, so a pointer already obtained from ScriptedEngine_calls still holds its text.
void ScriptedEngine_reset(void)
{
    Etat &e = etat();
    e.scriptLu = true; // a test that resets scripts everything itself
    e.reponses.clear();
    e.lastError.clear();
    e.calls.clear();
}

void ScriptedEngine_setAnswer(const char *json)
{
    // The file is loaded before the new answer is stored; loaded later, it could overwrite this
    // one under the same entry and key.
    litScript();
    ajoute(QJsonDocument::fromJson(QByteArray(json)).object());
}

// Takes raw bytes with a length, so a test can supply text that is not UTF-8 or holds a NUL, which
// the JSON "lastError" cannot carry byte for byte.
void ScriptedEngine_setLastError(const char *bytes, uint32_t len)
{
    etat().lastError = QByteArray(bytes, static_cast<qsizetype>(len));
}

const char *ScriptedEngine_calls(void)
{
    // Stored in the shared state so that the returned pointer outlives this function; the next
    // call to it replaces the text.
    etat().callsJson = QJsonDocument(QJsonArray::fromStringList(etat().calls)).toJson(QJsonDocument::Compact);
    return etat().callsJson.constData();
}

#define CCAM_SCRIPTED CCAM_K4_API

CCAM_SCRIPTED int32_t Connection_CCAM_K4(int32_t reserve, int32_t mode, int32_t useSrt, char *cheminSesamIni)
{
    Appel a("Connection_CCAM_K4", {nombre(reserve), nombre(mode), nombre(useSrt), texte(cheminSesamIni)});
    a.reecrit(cheminSesamIni);
    return a.resultat();
}

CCAM_SCRIPTED int32_t DeConnection_CCAM_K4(void)
{
    Appel a("DeConnection_CCAM_K4", {});
    return a.resultat();
}

// Takes its text from lastError rather than from the answer's outputs; the answer supplies the
// result and the fault. The call is recorded even when it returns -1 for want of a buffer.
CCAM_SCRIPTED int32_t GetLastError_CCAM_K4(CCAM_STR *buffer)
{
    Appel a("GetLastError_CCAM_K4", {});
    if (buffer == nullptr || *buffer == nullptr)
        return -1;
    const QByteArray &t = etat().lastError;
    if (a.faute() == Fault::NullText) {
        ccam_str_free(*buffer);
        *buffer = nullptr;
        return a.resultat();
    }
    // Here the caller's handle changes and the new string has the full length of the text, without
    // the cut applied below.
    if (a.faute() == Fault::ReplacedBuffer) {
        ccam_str_free(*buffer);
        *buffer = ccam_str_new(t.constData(), static_cast<uint32_t>(t.size()));
        return a.resultat();
    }
    // Writes into the caller's own string and keeps its handle, so the text is cut to that
    // string's length: with room for 4 bytes, "ERREUR" becomes "ERRE".
    const uint32_t n = std::min(ccam_str_len(*buffer), static_cast<uint32_t>(t.size()));
    std::memcpy(*buffer, t.constData(), n);
    (*buffer)[n] = '\0';
    return a.resultat();
}

// Entry points of the form (input text, output text or record array).
#define TEXTE_VERS(nom, Sortie, entree, sortie_)                                                                       \
    CCAM_SCRIPTED int32_t nom(char *entree, Sortie sortie_)                                                            \
    {                                                                                                                  \
        Appel a(#nom, {texte(entree)});                                                                                \
        a.reecrit(entree);                                                                                             \
        a.sortie(sortie_, 0);                                                                                          \
        return a.resultat();                                                                                           \
    }

// The name is stringized, so the recorded entry matches the exported one. The type given as second
// argument selects the sortie() overload. The macro's last parameter ends in an underscore because
// one named sortie would also replace the method name in a.sortie.
TEXTE_VERS(Libelle_CCAM_K4, CCAM_STR *, code, libelle)
TEXTE_VERS(LibelleLong_CCAM_K4, CCAM_STR *, code, libelle)
TEXTE_VERS(Note_CCAM_K4, CCAM_STR *, code, note)
TEXTE_VERS(ArborescenceCode_CCAM_K4, CCAM_STR *, code, chemin)
TEXTE_VERS(Activite_CCAM_K4, CCAM_STR *, code, activites)
TEXTE_VERS(Phase_CCAM_K4, CCAM_STR *, code, phases)
TEXTE_VERS(ActionARendre_CCAM_K4, CCAM_STR *, noeud, action)

CCAM_SCRIPTED int32_t NoteNoeud_CCAM_K4(int32_t noeud, CCAM_STR *note)
{
    // The input is a number, so there is no text for reecrit() to change.
    Appel a("NoteNoeud_CCAM_K4", {nombre(noeud)});
    a.sortie(note, 0);
    return a.resultat();
}

CCAM_SCRIPTED int32_t Type_CCAM_K4(char *code, int32_t *type, CCAM_STR *libelle)
{
    Appel a("Type_CCAM_K4", {texte(code)});
    a.reecrit(code);
    // Outputs follow the parameter order: the type first, then the label, as in ["2", "texte"].
    a.sortie(type, 0);
    a.sortie(libelle, 1);
    return a.resultat();
}

CCAM_SCRIPTED int32_t IsSRT_CCAM_K4(char *code)
{
    Appel a("IsSRT_CCAM_K4", {texte(code)});
    a.reecrit(code);
    return a.resultat();
}

CCAM_SCRIPTED int32_t LibelleSpecialite_CCAM_K4(int32_t specialite, CCAM_STR *libelle, int32_t *type)
{
    Appel a("LibelleSpecialite_CCAM_K4", {nombre(specialite)});
    // The label is output 0 and the type output 1, the reverse of Type_CCAM_K4.
    a.sortie(libelle, 0);
    a.sortie(type, 1);
    return a.resultat();
}

CCAM_SCRIPTED int32_t TestCodeSpecialite_CCAM_K4(char *code, int32_t specialite)
{
    Appel a("TestCodeSpecialite_CCAM_K4", {texte(code), nombre(specialite)});
    a.reecrit(code);
    return a.resultat();
}

#ifndef CCAM_SCRIPTED_INCOMPLET
// Defining CCAM_SCRIPTED_INCOMPLET leaves out this function and DicoAction_CCAM_K4, which gives a
// library lacking two entry points.
CCAM_SCRIPTED int32_t ListeCodesParSpecialite_CCAM_K4(int32_t specialite, CCAM_ARRAY **actes)
{
    Appel a("ListeCodesParSpecialite_CCAM_K4", {nombre(specialite)});
    a.tableau(actes);
    return a.resultat();
}
#endif

CCAM_SCRIPTED int32_t Version_CCAM_K4(CCAM_STR *version, CCAM_STR *date)
{
    Appel a("Version_CCAM_K4", {});
    a.sortie(version, 0);
    a.sortie(date, 1);
    return a.resultat();
}

// With CCAM_ARRAY ** as the output type, the same macro fills an array from the scripted records.
TEXTE_VERS(ArbreNoeudCode_CCAM_K4, CCAM_ARRAY **, noeud, noeuds)
TEXTE_VERS(NoeudCode_CCAM_K4, CCAM_ARRAY **, noeud, actes)
#ifndef CCAM_SCRIPTED_INCOMPLET
TEXTE_VERS(DicoAction_CCAM_K4, CCAM_ARRAY **, parent, entrees)
#endif
TEXTE_VERS(DicoModeAcces_CCAM_K4, CCAM_ARRAY **, parent, entrees)
TEXTE_VERS(DicoTopographie_CCAM_K4, CCAM_ARRAY **, parent, entrees)

CCAM_SCRIPTED int32_t ListeModificateurs_CCAM_K4(CCAM_ARRAY **modificateurs)
{
    Appel a("ListeModificateurs_CCAM_K4", {});
    a.tableau(modificateurs);
    return a.resultat();
}

CCAM_SCRIPTED int32_t GetModificateurActe_CCAM_K4(char *code, int32_t activite, CCAM_ARRAY **modificateurs)
{
    Appel a("GetModificateurActe_CCAM_K4", {texte(code), nombre(activite)});
    a.reecrit(code);
    a.tableau(modificateurs);
    return a.resultat();
}

// Only the code can be rewritten; the date is recorded and is part of the full key
// "code|activite|date".
#define CODE_ACTIVITE_DATE_VERS_TABLEAU(nom, tab)                                                                      \
    CCAM_SCRIPTED int32_t nom(char *code, int32_t activite, char *date, CCAM_ARRAY **tab)                             \
    {                                                                                                                  \
        Appel a(#nom, {texte(code), nombre(activite), texte(date)});                                                   \
        a.reecrit(code);                                                                                               \
        a.tableau(tab);                                                                                                \
        return a.resultat();                                                                                           \
    }

CODE_ACTIVITE_DATE_VERS_TABLEAU(ListeCodeAssociationActeDate_CCAM_K4, actes)

#ifndef CCAM_SCRIPTED_SANS_PRIX
CODE_ACTIVITE_DATE_VERS_TABLEAU(GetCodeRegroupement_CCAM_K4, regroupements)

CCAM_SCRIPTED int32_t GetPrixUnitaireActeSupplement_CCAM_K4(char *code, int32_t activite, int32_t phase, char *date,
                                                            char *grille, CCAM_ARRAY **prix)
{
    Appel a("GetPrixUnitaireActeSupplement_CCAM_K4",
            {texte(code), nombre(activite), nombre(phase), texte(date), texte(grille)});
    a.reecrit(code);
    a.tableau(prix);
    return a.resultat();
}

CCAM_SCRIPTED int32_t GetModificateurMontant_CCAM_K4(char *date, char *grille, CCAM_ARRAY **montants)
{
    Appel a("GetModificateurMontant_CCAM_K4", {texte(date), texte(grille)});
    // The date is the first text input here, so it is the one a scripted rewrite changes.
    a.reecrit(date);
    a.tableau(montants);
    return a.resultat();
}
#endif

// The count parameter ends in an underscore so that it does not hide the nombre() helper used in
// the body.
CCAM_SCRIPTED int32_t RechercheCodeParPas_CCAM_K4(char *debut, CCAM_ARRAY **actes, int32_t specialite, char *phases,
                                                  char *activites, char *position, int32_t nombre_)
{
    // The key skips the output array, so specialite comes second. A text argument may itself
    // contain '|', in which case the full key has more than six parts.
    Appel a("RechercheCodeParPas_CCAM_K4",
            {texte(debut), nombre(specialite), texte(phases), texte(activites), texte(position), nombre(nombre_)});
    a.reecrit(debut);
    a.tableau(actes);
    return a.resultat();
}

// Only the first term is rewritten. It is also the fallback key, so an answer keyed "radio" serves
// any search whose first term is "radio", whatever the other arguments are.
#define RECHERCHE_TROIS_TERMES(nom, t1, t2, t3)                                                                        \
    CCAM_SCRIPTED int32_t nom(char *t1, char *t2, char *t3, CCAM_ARRAY **actes, int32_t specialite, char *phases,      \
                              char *activites)                                                                         \
    {                                                                                                                  \
        Appel a(#nom, {texte(t1), texte(t2), texte(t3), nombre(specialite), texte(phases), texte(activites)});         \
        a.reecrit(t1);                                                                                                 \
        a.tableau(actes);                                                                                              \
        return a.resultat();                                                                                           \
    }

RECHERCHE_TROIS_TERMES(RechercheCodeLexico_CCAM_K4, terme1, terme2, terme3)
RECHERCHE_TROIS_TERMES(RechercheParCode_CCAM_K4, topographie, action, modeAcces)

} // extern "C"

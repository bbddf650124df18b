/*
 * Turns a test's requests into calls on the scripting functions of the engine library. The
 * functions that reach it go through fonction(), which casts the address found by symbole().
 * Answers leave as compact JSON; the call log comes back as a JSON array that calls() decodes, for
 * callNames() to shorten and appelsDe() to filter. Answers and log are held by the library, so set
 * an answer before running the code that needs it.
 */
#include "ScriptedEngine.h"

#include "ScriptedEngineProtocol.h"

#include "ccam_K4.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace ScriptedEngine {
namespace {

// The copy of the library the component loaded (same bare name, same search).
void *symbole(const char *nom)
{
    // Kept for the whole process; a failed dlopen leaves it null, so the next call tries again.
    static void *bibliotheque = nullptr;
    if (bibliotheque == nullptr)
        bibliotheque = dlopen(CCAM_K4_LIBRARY_NAME, RTLD_NOW | RTLD_LOCAL);
    void *s = bibliotheque != nullptr ? dlsym(bibliotheque, nom) : nullptr;
    if (s == nullptr)
        throw std::runtime_error(std::string("scripted engine not loaded or without ") + nom);
    return s;
}

// Nothing checks F against the real signature; the caller must match it exactly.
template <typename F> F fonction(const char *nom) { return reinterpret_cast<F>(symbole(nom)); }

} // namespace

Answer reponse(int32_t result, Outputs outputs, Records records)
{
    Answer a;
    a.result = result;
    a.outputs = std::move(outputs.texts);
    a.records = std::move(records.rows);
    return a;
}

Answer enregistrements(const std::vector<QStringList> &records)
{
    return reponse(int32_t(records.size()), {}, records);
}

void reset() { fonction<void (*)()>("ScriptedEngine_reset")(); }

void setAnswer(const QString &entryPoint, const Answer &answer, const QString &key)
{
    QJsonObject o{{"entry", entryPoint}, {"result", answer.result}, {"fault", static_cast<int>(answer.fault)}};
    if (!key.isEmpty())
        o.insert("key", key);
    o.insert("outputs", QJsonArray::fromStringList(answer.outputs));
    QJsonArray records;
    for (const QStringList &r : answer.records)
        records.append(QJsonArray::fromStringList(r));
    o.insert("records", records);
    // A separate flag, so that an empty replacement text can still be sent.
    if (answer.rewrite)
        o.insert("rewrite", answer.rewriteInput);
    fonction<void (*)(const char *)>("ScriptedEngine_setAnswer")(
        QJsonDocument(o).toJson(QJsonDocument::Compact).constData());
}

void setLastError(const QByteArray &utf8)
{
    fonction<void (*)(const char *, uint32_t)>("ScriptedEngine_setLastError")(utf8.constData(),
                                                                              static_cast<uint32_t>(utf8.size()));
}

QStringList calls()
{
    const char *json = fonction<const char *(*)()>("ScriptedEngine_calls")();
    QStringList out;
    for (const auto &v : QJsonDocument::fromJson(QByteArray(json)).array())
        out << v.toString();
    return out;
}

QStringList callNames()
{
    QStringList noms;
    for (const QString &c : calls())
        noms << c.left(c.indexOf('('));
    return noms;
}

QStringList appelsDe(const QString &entryPoint)
{
    QStringList a;
    // The added parenthesis keeps out entry points whose names merely begin with this one.
    for (const QString &appel : calls())
        if (appel.startsWith(entryPoint + QLatin1Char('(')))
            a << appel;
    return a;
}

} // namespace ScriptedEngine

#pragma once

// Test side of the scripted engine: a test build of libS_CCAMK4.so, loaded by
// name like any engine (LD_LIBRARY_PATH points at it), whose answers a test
// sets and whose calls it reads back. This façade reaches the library's
// scripting functions with dlopen/dlsym on the same bare name, so it talks to
// the very copy the component loaded.

#include "engine/ScriptedEngineProtocol.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace ScriptedEngine {

struct Answer {
    int32_t result = 0;
    // Output texts and numbers (s& and n& arguments), in argument order; a
    // number is given as its decimal text.
    QStringList outputs;
    // Records written into the array argument, each a list of 2, 3 or 4 texts.
    std::vector<QStringList> records;
    // Rewrites the first input text in place (shorter or equal), when not null.
    QString rewriteInput;
    bool rewrite = false;
    Fault fault = Fault::None;
};

// The output texts and the records of an answer, each a type of its own so
// that one is never taken for the other: {"a", "b"} are texts, {{"a", "b"}}
// records, and the other way round does not compile. (Texts take their
// elements one by one: a list of texts would also accept {{"a", "b"}}.)
struct Outputs {
    QStringList texts;
    Outputs() = default;
    template <class... Text> Outputs(const Text &...t) : texts{QString(t)...} {}
};
struct Records {
    std::vector<QStringList> rows;
    Records() = default;
    Records(std::initializer_list<QStringList> r) : rows(r) {}
    Records(std::vector<QStringList> r) : rows(std::move(r)) {}
};

// An answer: its result, its output texts, the records of its array.
Answer reponse(int32_t result, Outputs outputs = {}, Records records = {});
// An answer that returns its records' count, as an entry point with an array does.
Answer enregistrements(const std::vector<QStringList> &records);

// Forgets every answer and every recorded call; the last error text becomes "".
void reset();

// Answer of `entryPoint` when its first argument (text, or number as decimal
// text) equals `key`, or when all its arguments as calls() shows them
// ("CODE|4") do; that fuller key wins. An empty key answers any call that no
// keyed answer matches. Without any answer an entry point returns 0 with empty
// outputs. For record arrays `result` is returned as set: give the count.
void setAnswer(const QString &entryPoint, const Answer &answer, const QString &key = QString());

// Text GetLastError_CCAM_K4 writes (bytes beyond the buffer's capacity are cut
// by the engine side as a real engine must).
void setLastError(const QByteArray &utf8);

// Calls received since the last reset, oldest first, each as
// "EntryPoint(arg1|arg2|...)": texts as received, numbers in decimal, output
// handles and arrays left out.
QStringList calls();
// Only the names of the entry points called, in order.
QStringList callNames();
// The calls of one entry point, as calls() shows them, in order.
QStringList appelsDe(const QString &entryPoint);

} // namespace ScriptedEngine

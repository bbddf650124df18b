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

// An answer: its result, its output texts, the records of its array.
Answer reponse(int32_t result, QStringList outputs = {}, std::vector<QStringList> records = {});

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

} // namespace ScriptedEngine

#pragma once

// Qt texts as readable text in test failure messages, instead of raw bytes.

#include <QString>

#include <ostream>

inline void PrintTo(const QString &texte, std::ostream *flux) { *flux << '"' << texte.toStdString() << '"'; }

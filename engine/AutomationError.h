#pragma once

#include "ccam_selector_export.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <string>

// The error a public method of the control ends with when the failure is not
// an engine result (missing library or entry point, unreadable number...).
// The codes are those a host of the original automation interface knows.
class CCAM_SELECTOR_API AutomationError : public std::exception {
public:
    enum Code : int32_t {
        DepassementDeCapacite = 6,      // an amount or a number beyond its range
        IncompatibiliteDeType = 13,     // a number text that cannot be read
        FichierIntrouvable = 53,        // the engine library cannot be loaded
        ProprieteOuMethodeNonGeree = 438, // a dispatch id the control does not have
        ErreurAutomation = 440,         // any other failure inside a dispatched call
        PointEntreeIntrouvable = 453,   // an entry point missing from the engine
    };

    AutomationError(int32_t code, QString texte)
        : m_code(code), m_texte(std::move(texte)), m_utf8(m_texte.toStdString()) {}
    ~AutomationError() override; // out of line: one vtable, in the library

    int32_t code() const noexcept { return m_code; }
    const QString &texte() const noexcept { return m_texte; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    int32_t m_code;
    QString m_texte;
    std::string m_utf8;
};

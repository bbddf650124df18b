#pragma once

// Crossing the engine boundary: input buffers copied back, output handles
// read and released, record arrays checked before anything is read. An answer
// that cannot be read safely turns the result into
// CCAM_K4_RESULT_INVALID_ANSWER and keeps a French text that says why.

#include "AccesMoteurCCAM.h"
#include "ccam_K4.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace ccam_K4::detail {

// A mutable NUL-terminated UTF-8 copy of an input text.
class TexteEntree {
public:
    explicit TexteEntree(QString &texte) : m_texte(texte), m_octets(texte.toUtf8()) {}
    char *c() { return m_octets.data(); }
    // The engine may have shortened the text in place.
    void rends() { m_texte = QString::fromUtf8(m_octets.constData()); }

private:
    QString &m_texte;
    QByteArray m_octets;
};

// An output handle holding an empty string; released whatever the engine left.
class TexteSortie {
public:
    TexteSortie() : m_h(ccam_str_new(nullptr, 0)) {}
    ~TexteSortie() { ccam_str_free(m_h); }
    TexteSortie(const TexteSortie &) = delete;
    TexteSortie &operator=(const TexteSortie &) = delete;
    CCAM_STR *h() { return &m_h; }
    bool present() const { return m_h != nullptr; }
    QString valeur() const { return QString::fromUtf8(m_h, static_cast<qsizetype>(ccam_str_len(m_h))); }

private:
    CCAM_STR m_h;
};

// An array of one empty record of kind R; released whatever the engine left.
class TableauSortie {
public:
    explicit TableauSortie(uint32_t tailleEnregistrement) : m_a(ccam_array_new(tailleEnregistrement)) {}
    ~TableauSortie() { ccam_array_free(m_a); }
    TableauSortie(const TableauSortie &) = delete;
    TableauSortie &operator=(const TableauSortie &) = delete;
    CCAM_ARRAY **h() { return &m_a; }
    CCAM_ARRAY *a() const { return m_a; }

private:
    CCAM_ARRAY *m_a;
};

// Checks one answer and hands out its outputs.
class Controle {
public:
    Controle(const char *entree, int32_t resultat) : m_entree(entree), m_resultat(resultat) {}

    Controle &texte(const TexteSortie &s, QString &cible);
    Controle &enregistrements(const TableauSortie &t, std::vector<Enregistrement2> &cible);
    Controle &enregistrements(const TableauSortie &t, std::vector<Enregistrement3> &cible);
    Controle &enregistrements(const TableauSortie &t, std::vector<Enregistrement4> &cible);

    // The result, CCAM_K4_RESULT_INVALID_ANSWER when something was refused
    // (the outputs are then emptied).
    int32_t fin();

private:
    void refuse(const QString &raison);
    // Returns the array's records 0..result-1 as lists of texts, or refuses.
    bool lit(const TableauSortie &t, uint32_t tailleAttendue, std::vector<std::vector<QString>> &lus);

    const char *m_entree;
    int32_t m_resultat;
    QString m_raison;
    std::vector<std::function<void()>> m_effacer;
};

} // namespace ccam_K4::detail

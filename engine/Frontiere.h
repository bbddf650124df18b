#pragma once

// Crossing the engine boundary: input buffers copied back, output handles
// read and released, record arrays checked before anything is read. An answer
// that cannot be read safely turns the result into
// CCAM_K4_RESULT_INVALID_ANSWER and keeps a French text that says why.
//
// A wrapper names its entry point's arguments with the adapters below and
// calls appelle(): each adapter gives the engine its C argument, then copies
// back what the engine left or hands it to the check.

#include "AccesMoteurCCAM.h"
#include "ccam_K4.h"

#include <QByteArray>
#include <QString>

#include <concepts>
#include <functional>
#include <vector>

namespace ccam_K4::detail {

// One text of a record, checked non-NULL beforehand.
inline QString texteDe(CCAM_STR t) { return QString::fromUtf8(t, static_cast<qsizetype>(ccam_str_len(t))); }

// The C record behind each list kind, and how a list item is made from its
// texts, read straight from the array.
template <typename R> struct Enregistrement;
template <> struct Enregistrement<Enregistrement2> {
    using C = EnregistrementCCAM2;
    static Enregistrement2 de(const CCAM_STR *t) { return {texteDe(t[0]), texteDe(t[1])}; }
};
template <> struct Enregistrement<Enregistrement3> {
    using C = EnregistrementCCAM3;
    static Enregistrement3 de(const CCAM_STR *t) { return {texteDe(t[0]), texteDe(t[1]), texteDe(t[2])}; }
};
template <> struct Enregistrement<Enregistrement4> {
    using C = EnregistrementCCAM4;
    static Enregistrement4 de(const CCAM_STR *t)
    {
        return {texteDe(t[0]), texteDe(t[1]), texteDe(t[2]), texteDe(t[3])};
    }
};

// Checks one answer and hands out its outputs.
class Controle {
public:
    Controle(const char *entree, int32_t resultat) : m_entree(entree), m_resultat(resultat) {}

    // The text the engine left in `h` (NULL is refused after a result >= 0).
    void texte(CCAM_STR h, QString &cible);
    // The input buffer copied back into `cible`, up to its NUL within the
    // buffer's size; a buffer whose NUL was overwritten is refused and `cible`
    // left as it was.
    void entree(const std::vector<char> &tampon, QString &cible);
    // Records 0..result-1 of `a`, refused unless they are all there and of kind R.
    template <typename R> void enregistrements(const CCAM_ARRAY *a, std::vector<R> &cible)
    {
        m_effacer.push_back([&cible] { cible.clear(); });
        // Checked whole first, then each record's texts copied once.
        const uint32_t n = verifie(a, sizeof(typename Enregistrement<R>::C));
        if (n == 0)
            return;
        cible.reserve(n);
        for (uint32_t i = 0; i < n; ++i)
            cible.push_back(Enregistrement<R>::de(ccam_array_fields(const_cast<CCAM_ARRAY *>(a), i)));
    }

    // The result, CCAM_K4_RESULT_INVALID_ANSWER when something was refused
    // (the outputs are then emptied).
    int32_t fin();

private:
    void refuse(const QString &raison);
    // The number of records 0..result-1 of `a` when they are all there, of
    // that size and without a NULL text; otherwise refuses and returns 0.
    uint32_t verifie(const CCAM_ARRAY *a, uint32_t tailleAttendue);

    const char *m_entree;
    int32_t m_resultat;
    QString m_raison;
    std::vector<std::function<void()>> m_effacer;
};

// s: a mutable NUL-terminated UTF-8 copy, copied back after the call (the
// engine may have shortened it in place).
// A buffer of our own, never Qt's shared empty one, which is read-only.
class Entree {
public:
    explicit Entree(QString &texte) : m_texte(texte)
    {
        const QByteArray utf8 = texte.toUtf8();
        m_tampon.assign(utf8.constData(), utf8.constData() + utf8.size());
        m_tampon.push_back('\0');
    }
    char *c() { return m_tampon.data(); }
    void apres(Controle &controle) { controle.entree(m_tampon, m_texte); }

private:
    QString &m_texte;
    std::vector<char> m_tampon;
};

// s&: a handle holding an empty string; the target is emptied before the call
// and the handle released whatever the engine left in it.
class Sortie {
public:
    explicit Sortie(QString &cible) : m_cible(cible), m_h(ccam_str_new(nullptr, 0)) { cible.clear(); }
    ~Sortie() { ccam_str_free(m_h); }
    Sortie(const Sortie &) = delete;
    Sortie &operator=(const Sortie &) = delete;
    CCAM_STR *c() { return &m_h; }
    void apres(Controle &controle) { controle.texte(m_h, m_cible); }

private:
    QString &m_cible;
    CCAM_STR m_h;
};

// n&: a number the engine sets.
class SortieNombre {
public:
    explicit SortieNombre(int32_t &cible) : m_cible(cible), m_n(cible) {}
    int32_t *c() { return &m_n; }
    void apres(Controle &) { m_cible = m_n; }

private:
    int32_t &m_cible;
    int32_t m_n;
};

// R2, R3, R4: an array of one empty record of the list's kind; the list is
// emptied before the call and the array released whatever the engine left.
template <typename R> class Tableau {
public:
    explicit Tableau(std::vector<R> &cible)
        : m_cible(cible), m_a(ccam_array_new(sizeof(typename Enregistrement<R>::C)))
    {
        cible.clear();
    }
    ~Tableau() { ccam_array_free(m_a); }
    Tableau(const Tableau &) = delete;
    Tableau &operator=(const Tableau &) = delete;
    CCAM_ARRAY **c() { return &m_a; }
    void apres(Controle &controle) { controle.enregistrements(m_a, m_cible); }

private:
    std::vector<R> &m_cible;
    CCAM_ARRAY *m_a;
};

template <typename A>
concept Adaptateur = requires(A &a, Controle &c) {
    a.c();
    a.apres(c);
};

// n: passed as it is.
inline int32_t versC(int32_t n) { return n; }
template <Adaptateur A> auto versC(A &a) { return a.c(); }
inline void apres(int32_t, Controle &) {}
template <Adaptateur A> void apres(A &a, Controle &controle) { a.apres(controle); }

// Calls `entree` (named `nom` in refusals) with the C forms of `arguments`,
// then copies back and checks every output, in argument order.
template <typename F, typename... A> int32_t appelle(F entree, const char *nom, A &&...arguments)
{
    const int32_t r = entree(versC(arguments)...);
    Controle controle(nom, r);
    (apres(arguments, controle), ...);
    return controle.fin();
}

} // namespace ccam_K4::detail

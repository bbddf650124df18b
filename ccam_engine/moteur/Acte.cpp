/*
 * Converts text received from a caller into an act, a node number or a date, each time passing it
 * through codeRecu first. A bad number or date throws kArgumentInvalide naming the entry point,
 * whereas an empty or unknown code is an ordinary empty result.
 */
#include "Acte.h"

#include "../commun/Dates.h"

#include "Erreur.h"
#include "Sorties.h"

#include <charconv>

namespace ccam {

std::optional<Acte> chercherActe(Base &base, const char *code)
{
    // Codes are upper case; a host may have written one in lower case.
    std::string cle = codeRecu(code);
    for (char &c : cle)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    if (cle.empty())
        return std::nullopt;
    Requete r = base.requete(Req::Acte);
    r.lier(1, cle);
    if (!r.ligne())
        return std::nullopt;
    // Column numbers follow the select list of Req::Acte. The texts are copied into a, since the
    // views end with r.
    Acte a;
    a.id = r.entier(0);
    a.code = r.texte(1);
    a.libelleCourt = r.texte(2);
    a.libelleLong = r.texte(3);
    a.type = r.entier(4);
    a.actif = r.entier(5) != 0;
    a.srt = r.entier(6) != 0;
    a.noeud = r.entier(7);
    a.activites = r.texte(8);
    a.phases = r.texte(9);
    a.note = r.texte(10);
    return a;
}

std::int64_t numeroNoeud(const char *texte, const char *pointEntree)
{
    const std::string t = codeRecu(texte);
    std::int64_t n = 0;
    const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), n);
    // from_chars stops at the first non-digit, so "44a" yields 44 and only the test on fin refuses
    // it; overflow is reported in erreur.
    if (t.empty() || erreur != std::errc() || fin != t.data() + t.size() || n < 0)
        throw ErreurMoteur(kArgumentInvalide,
                           std::string("Numéro de nœud invalide « ") + t + " » (" + pointEntree + ")");
    return n;
}

std::string dateRecue(const char *texte, const char *pointEntree)
{
    const std::string d = codeRecu(texte);
    if (!dateValide(d))
        throw ErreurMoteur(kArgumentInvalide,
                           std::string("Date invalide « ") + d + " », attendue AAAAMMJJ (" + pointEntree + ")");
    return d;
}

} // namespace ccam

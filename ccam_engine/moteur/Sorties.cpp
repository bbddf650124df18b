/*
 * Turns the caller's C strings into views and trimmed codes, and copies results back into its
 * string handles and record arrays. A Tableau checks the array on construction, gathers texts in
 * its own buffer, and changes the caller's array only in remplir, so an error thrown before that
 * call leaves the array as it was. Failures leave as exceptions.
 */
#include "Sorties.h"

#include "Erreur.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace ccam {

// The view borrows the caller's buffer and must not outlive it.
std::string_view entree(const char *texte) { return texte == nullptr ? std::string_view() : std::string_view(texte); }

std::string codeRecu(const char *texte)
{
    std::string_view code = entree(texte);
    const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!code.empty() && blanc(code.front()))
        code.remove_prefix(1);
    while (!code.empty() && blanc(code.back()))
        code.remove_suffix(1);
    return std::string(code);
}

// Pads but never cuts: a 7-character code gains 6 blanks, one longer than 13 goes out whole.
std::string codeEmis(std::string_view code)
{
    std::string out(code);
    if (out.size() < kLargeurCode)
        out.resize(kLargeurCode, ' ');
    return out;
}

void ecrireTexte(CCAM_STR *handle, std::string_view texte, const char *argument)
{
    if (handle == nullptr)
        throw ErreurMoteur(kArgumentInvalide, std::string("Chaîne de sortie absente (") + argument + ")");
    if (texte.size() > std::numeric_limits<uint32_t>::max())
        throw std::bad_alloc();
    if (ccam_str_set(handle, texte.data(), static_cast<uint32_t>(texte.size())) != 0)
        throw std::bad_alloc();
}

template <std::size_t N>
Tableau<N>::Tableau(CCAM_ARRAY **tableau) : tableau_(tableau == nullptr ? nullptr : *tableau)
{
    if (tableau_ == nullptr)
        throw ErreurMoteur(kArgumentInvalide, "Tableau d'enregistrements absent");
    // remplir writes N strings into each record, so a different field count would put them out of
    // place.
    if (ccam_record_fields(tableau_->record_size) != N)
        throw ErreurMoteur(kArgumentInvalide, "Tableau d'enregistrements d'un type inattendu (" +
                                                  std::to_string(N) + " textes attendus)");
}

template <std::size_t N>
std::int32_t Tableau<N>::remplir()
{
    const std::size_t n = taille();
    // The total length bounds each text, which makes the 32-bit casts below lossless.
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) ||
        octets_.size() > std::numeric_limits<uint32_t>::max())
        throw std::bad_alloc();
    // The array emptied, then grown once: each record's strings are made
    // straight from the buffer instead of empty ones replaced one by one.
    if (ccam_array_resize(tableau_, 0) != 0)
        throw std::bad_alloc();
    // At least one record is requested, because realloc with size 0 may return null, which would
    // read as a failure.
    void *grandi = std::realloc(tableau_->records, (n > 0 ? n : 1) * tableau_->record_size);
    if (grandi == nullptr)
        throw std::bad_alloc();
    tableau_->records = grandi;
    if (!ordre_.empty() && ordre_.size() != n)
        throw std::logic_error("ordre des enregistrements incomplet");
    for (std::size_t i = 0; i < n; ++i) {
        CCAM_STR *champs = ccam_array_fields(tableau_, static_cast<uint32_t>(i));
        const std::size_t j = ordre_.empty() ? i : ordre_[i];
        // fins_ holds end offsets, so a text starts where the previous one ends: with N = 3,
        // record 2 starts at fins_[5] and its texts end at fins_[6] to fins_[8].
        std::size_t debut = j == 0 ? 0 : fins_[j * N - 1];
        for (std::size_t f = 0; f < N; ++f) {
            const std::size_t fin = fins_[j * N + f];
            champs[f] = ccam_str_new(octets_.data() + debut, static_cast<uint32_t>(fin - debut));
            debut = fin;
            if (champs[f] == nullptr) {
                // The array holds the whole records made so far.
                for (std::size_t g = 0; g < f; ++g)
                    ccam_str_free(champs[g]);
                throw std::bad_alloc();
            }
        }
        tableau_->count = static_cast<uint32_t>(i + 1);
    }
    return static_cast<std::int32_t>(n);
}

// The member bodies are defined here, so another N needs its own line to link.
template class Tableau<2>;
template class Tableau<3>;
template class Tableau<4>;

} // namespace ccam

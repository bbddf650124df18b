// Reading the caller's input texts and filling its output strings and record arrays.
#pragma once
#include "ccam_K4.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ccam {

// An input buffer as text (NULL reads as empty). The buffer is never written.
std::string_view entree(const char *texte);

// A received act code, without the blanks around it.
std::string codeRecu(const char *texte);

// Act codes go out padded with blanks to the width of the official code field.
inline constexpr std::size_t kLargeurCode = 13;
std::string codeEmis(std::string_view code);

// Replaces the caller's string by a copy of texte; throws on a NULL handle.
void ecrireTexte(CCAM_STR *handle, std::string_view texte, const char *argument);

// Checks the caller's array before any work, then fills it in one go. The
// records wait as texts end to end in one buffer, so that a record costs no
// allocation of its own beyond the N strings of the caller's array.
template <std::size_t N>
class Tableau {
public:
    explicit Tableau(CCAM_ARRAY **tableau);
    void ajouter(const std::array<std::string, N> &enregistrement)
    {
        for (const std::string &t : enregistrement)
            ajouterTexte(t);
    }
    // The same from views (of a statement's row), copied at once.
    void ajouterVues(const std::array<std::string_view, N> &enregistrement)
    {
        for (std::string_view t : enregistrement)
            ajouterTexte(t);
    }
    std::size_t taille() const { return fins_.size() / N; }
    // The records go out in this order (indexes of the records added, each
    // once) instead of the order they were added in.
    void ordonner(std::vector<std::uint32_t> ordre) { ordre_ = std::move(ordre); }
    // Sizes the caller's array and makes each record's strings from the
    // buffer; returns the number of records.
    std::int32_t remplir();

private:
    void ajouterTexte(std::string_view t)
    {
        octets_.append(t);
        fins_.push_back(octets_.size());
    }

    CCAM_ARRAY *tableau_;
    std::string octets_;
    std::vector<std::size_t> fins_;
    std::vector<std::uint32_t> ordre_;
};

} // namespace ccam

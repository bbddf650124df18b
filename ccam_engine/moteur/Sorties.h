// Reading the caller's input texts and filling its output strings and record arrays.
#pragma once
#include "ccam_K4.h"

#include <array>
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

// Checks the caller's array before any work, then fills it in one go.
template <std::size_t N>
class Tableau {
public:
    explicit Tableau(CCAM_ARRAY **tableau);
    void ajouter(std::array<std::string, N> enregistrement) { lignes_.push_back(std::move(enregistrement)); }
    std::size_t taille() const { return lignes_.size(); }
    // Resizes the caller's array and copies the records; returns their number.
    std::int32_t remplir();

private:
    CCAM_ARRAY *tableau_;
    std::vector<std::array<std::string, N>> lignes_;
};

} // namespace ccam

// The everyday-vocabulary table: words practitioners type, mapped to the
// terms of the official labels.
#pragma once
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace ccam::import {

// Bounds that keep the cost of a searched word bounded after its expansion.
inline constexpr std::size_t kCiblesParMot = 6;
inline constexpr std::size_t kMotsParCible = 4;
// Words of a key (stored glued).
inline constexpr std::size_t kMotsParCle = 3;

// Folded key word -> its targets, each a list of folded words (all required).
using Vocabulaire = std::map<std::string, std::vector<std::vector<std::string>>>;

// Reads the table at chemin (nom is how messages name it). A line is
// "mot = terme | terme ...": one word on the left, one to six terms of one
// to four words on the right; '#' starts a comment line; blank lines are
// skipped; a key on several lines gathers their terms. A bad line throws
// EchecImport with "nom:line: reason", or is reported on journal and counted
// in rejetees when ignorer is set. A line that is not UTF-8 throws too, or
// under ignorer has each bad byte replaced by U+FFFD, reported and counted
// in *repares.
Vocabulaire lireVocabulaire(const std::string &chemin, const std::string &nom, bool ignorer, std::ostream &journal,
                            std::int64_t &rejetees, std::int64_t *repares = nullptr);

// The table installed with the tool (share/ccam/vocabulaire.txt beside its
// bin folder), else the repository's; "" when neither is there.
std::string vocabulaireParDefaut();

} // namespace ccam::import

// The tree read from arborescence.tsv must hang from the root: every node
// other than the root has a parent in the table, and no chain of parents
// comes back on itself.
#pragma once
#include "Modele.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ccam::import {

constexpr std::int64_t kRacine = 1;

struct DefautArbre {
    std::int64_t ligne = 0;          // line of the first node named
    std::vector<std::int64_t> noeuds; // the orphan alone, or the loop's nodes in parent order
    std::string message;              // French, without the file and line
};

// The faults of the tree, each orphan or loop once, in line order. The nodes
// below a faulty one are not faults of their own.
std::vector<DefautArbre> defautsArbre(const std::map<std::int64_t, NoeudLu> &noeuds);

// Removes the faulty nodes and everything below them; returns the number of
// nodes removed.
std::int64_t retirerSousArbres(std::map<std::int64_t, NoeudLu> &noeuds, const std::vector<DefautArbre> &defauts);

} // namespace ccam::import

// What the lexical search indexes of each label: its words, the compounds
// glued and split, and the roots of all of them.
#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ccam::import {

struct IndexLibelle {
    // One entry per word of the label, in order, separated by a space; in an
    // entry, its forms separated by '|' (the word first), then their roots,
    // each after a '~'. The engine ranks its matches on it.
    std::string positions;
    std::string texte;   // every form, for the full-text column texte
    std::string racines; // every root, for the column racines
};

class Indexeur {
public:
    // The words of all labels, so that a glued compound is split only into
    // words the labels use elsewhere.
    explicit Indexeur(const std::vector<std::string_view> &libelles);
    IndexLibelle indexer(std::string_view libelle) const;

private:
    std::unordered_set<std::string> corpus_;
};

} // namespace ccam::import

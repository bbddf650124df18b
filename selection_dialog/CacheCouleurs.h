#pragma once

// What the engine says of each act that the colour rule tests, kept for one
// showing of the dialog: a filter change then recolours the tree without
// asking the engine again. Only answers are kept, never a failure, which is
// asked (and reported) again at the next colouring. Also the tree's act
// leaves with the colour each was given, so that a recolouring touches only
// the leaves whose colour changes.

#include <QHash>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class NoeudArbreCCAM;

class CacheCouleurs {
public:
    // Activity groups as the boxes stand for them: bit 0 activities 1, 2 or
    // 3, bit 1 activity 4, bit 2 activity 5. Phases: bit k for phase k (0 to 3).
    struct Reponses {
        std::optional<int32_t> srt;
        std::optional<uint8_t> activites;
        std::optional<uint8_t> phases;
        std::optional<int32_t> specialite;
        int32_t specialiteDemandee = 0;
    };
    // The colour each leaf was given is the leaf's own.
    struct Feuille {
        NoeudArbreCCAM *noeud;
        QString code;
    };

    Reponses &de(const QString &code) { return m_reponses[code]; }
    void ajouterFeuille(NoeudArbreCCAM *noeud, const QString &code) { m_feuilles.push_back({noeud, code}); }
    std::deque<Feuille> &feuilles() { return m_feuilles; }
    void vider()
    {
        m_reponses.clear();
        m_feuilles.clear();
    }

    // The activities text "1|4..." as groups; any other piece is in none.
    static uint8_t groupesActivites(const QString &activites);
    // The phases text "0|2..." as phases; a piece that is not a number, or
    // out of 0 to 3, matches no entry of the phase list.
    static uint8_t phases(const QString &phases);

private:
    QHash<QString, Reponses> m_reponses;
    // A deque: no spare half of a doubled array, no copy as the tree grows.
    std::deque<Feuille> m_feuilles;
};

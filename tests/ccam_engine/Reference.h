// What the tests expect, computed from the import tables on their own,
// without the engine: the dialog's folding and the acts of a table set.
#pragma once
#include "ModuleCCAM.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace reference {

// The dialog's own folding: what the engine's must match.
inline QString majusculeSansAccent(const QString &texte) { return ModuleCCAM::MajusculeSansAccent(texte); }

inline std::string plier(const std::string &utf8)
{
    return majusculeSansAccent(QString::fromStdString(utf8)).toStdString();
}

// What the step-by-step search compares: typographic apostrophes and quotes
// made plain, the ligatures spelt out, runs of spaces made one, then folded.
inline std::string plierLibelle(const std::string &utf8)
{
    QString t = QString::fromStdString(utf8);
    for (const char *a : {"’", "‘", "ʼ", "′"})
        t.replace(QString::fromUtf8(a), QStringLiteral("'"));
    for (const char *g : {"“", "”", "„", "«", "»"})
        t.replace(QString::fromUtf8(g), QStringLiteral("\""));
    t.replace(QString::fromUtf8("œ"), QStringLiteral("oe")).replace(QString::fromUtf8("Œ"), QStringLiteral("OE"));
    t.replace(QString::fromUtf8("æ"), QStringLiteral("ae")).replace(QString::fromUtf8("Æ"), QStringLiteral("AE"));
    while (t.contains(QStringLiteral("  ")))
        t.replace(QStringLiteral("  "), QStringLiteral(" "));
    return majusculeSansAccent(t).toStdString();
}

struct Acte {
    std::string code, libelleCourt, libelleLong;
    bool actif = true;
    std::string noeud;
};

struct Tables {
    std::vector<Acte> actes;
    std::map<std::string, std::pair<std::string, std::string>> noeuds; // number -> parent, strate
};

inline std::vector<std::vector<std::string>> lire(const std::filesystem::path &fichier)
{
    std::vector<std::vector<std::string>> lignes;
    std::ifstream f(fichier);
    std::string ligne;
    std::getline(f, ligne);
    while (std::getline(f, ligne)) {
        std::vector<std::string> champs;
        std::size_t debut = 0;
        while (true) {
            const std::size_t tab = ligne.find('\t', debut);
            champs.push_back(ligne.substr(debut, tab - debut));
            if (tab == std::string::npos)
                break;
            debut = tab + 1;
        }
        lignes.push_back(champs);
    }
    return lignes;
}

inline Tables charger(const std::filesystem::path &dossier)
{
    Tables t;
    std::map<std::string, std::string> place;
    for (const auto &l : lire(dossier / "actes_arborescence.tsv"))
        place[l[0]] = l[1];
    for (const auto &l : lire(dossier / "actes.tsv"))
        t.actes.push_back({l[0], l[1], l[2], l[6].empty(), place[l[0]]});
    for (const auto &l : lire(dossier / "arborescence.tsv"))
        t.noeuds[l[0]] = {l[1], l[2]};
    return t;
}

// Active acts whose folded long label begins with the folded prefix, in the
// order of the step-by-step search: folded label, then code.
inline std::vector<std::string> parPas(const Tables &t, const std::string &prefixe)
{
    const std::string p = plierLibelle(prefixe);
    std::vector<std::pair<std::string, std::string>> trouves;
    for (const Acte &a : t.actes) {
        const std::string f = plierLibelle(a.libelleLong);
        if (a.actif && f.compare(0, p.size(), p) == 0)
            trouves.emplace_back(f, a.code);
    }
    std::sort(trouves.begin(), trouves.end());
    std::vector<std::string> codes;
    for (const auto &[f, c] : trouves)
        codes.push_back(c);
    return codes;
}

// Words of a text without accents and in lower case, as a search sees them.
inline std::vector<QString> mots(const QString &texte)
{
    QString sans;
    for (QChar c : texte.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            sans += c.toLower();
    sans.replace(QString::fromUtf8("œ"), QStringLiteral("oe")).replace(QString::fromUtf8("æ"), QStringLiteral("ae"));
    std::vector<QString> out;
    QString mot;
    for (QChar c : sans) {
        if (c.isLetterOrNumber()) {
            mot += c;
        } else if (!mot.isEmpty()) {
            out.push_back(mot);
            mot.clear();
        }
    }
    if (!mot.isEmpty())
        out.push_back(mot);
    return out;
}

// The everyday vocabulary: each key (its words folded and glued) and its terms.
using Vocabulaire = std::map<QString, std::vector<std::vector<QString>>>;

inline Vocabulaire lireVocabulaire(const std::filesystem::path &fichier)
{
    Vocabulaire v;
    std::ifstream f(fichier);
    for (std::string ligne; std::getline(f, ligne);) {
        const std::size_t egal = ligne.find('=');
        if (ligne.empty() || ligne[0] == '#' || egal == std::string::npos)
            continue;
        QString cle;
        for (const QString &m : mots(QString::fromStdString(ligne.substr(0, egal))))
            cle += m;
        for (const QString &terme : QString::fromStdString(ligne.substr(egal + 1)).split(QLatin1Char('|')))
            v[cle].push_back(mots(terme));
    }
    return v;
}

// Active acts whose long label has, for every word of every term, a word
// beginning with it; a word of 3 letters or fewer that is a key of voc, a
// word equal to it. With termes, a word is also met by any of its key's
// terms (all of the term's words beginning label words).
inline std::set<std::string> lexical(const Tables &t, const std::vector<std::string> &termes,
                                     const Vocabulaire *voc = nullptr, bool avecTermes = false)
{
    std::vector<QString> cherches;
    for (const std::string &terme : termes)
        for (const QString &m : mots(QString::fromStdString(terme)))
            cherches.push_back(m);
    std::set<std::string> codes;
    if (cherches.empty())
        return codes;
    for (const Acte &a : t.actes) {
        if (!a.actif)
            continue;
        const std::vector<QString> ms = mots(QString::fromStdString(a.libelleLong));
        const auto present = [&](const QString &c, bool egal) {
            for (const QString &m : ms)
                if (egal ? m == c : m.startsWith(c))
                    return true;
            return false;
        };
        bool tous = true;
        for (const QString &c : cherches) {
            const auto cle = voc ? voc->find(c) : Vocabulaire::const_iterator();
            const bool estCle = voc && cle != voc->end();
            bool un = present(c, estCle && c.size() <= 3);
            if (!un && avecTermes && estCle)
                for (const auto &terme : cle->second) {
                    bool tousMots = !terme.empty();
                    // A term's word may also lie inside a glued compound (intracardiaque).
                    for (const QString &m : terme)
                        tousMots = tousMots && std::any_of(ms.begin(), ms.end(), [&](const QString &w) { return w.contains(m); });
                    un = un || tousMots;
                }
            tous = tous && un;
        }
        if (tous)
            codes.insert(a.code);
    }
    return codes;
}

} // namespace reference

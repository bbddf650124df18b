#include "Requetes.h"

namespace ccam {

// Columns of an act in a listing: code, long label, short label.
#define ACTES_LISTES "SELECT a.code, a.libelle_long, a.libelle_court"

// The SRT restriction and the specialty's list of acts (?13 to ?15).
#define FILTRE_SRT_SPECIALITE                                                                                   \
    " AND (?13 = 0 OR a.srt = 1)"                                                                               \
    " AND (?14 = 0 OR EXISTS (SELECT 1 FROM specialite_acte s WHERE s.specialite = ?15 AND s.acte = a.id))"

// Every filter of the searches (?11 to ?15).
#define FILTRE_ACTES " AND (a.masque_activites & ?11) <> 0 AND (a.masque_phases & ?12) <> 0" FILTRE_SRT_SPECIALITE

// One page of the step-by-step search from a lower bound (?1, included or not) below ?2.
#define PAR_PAS(borne)                                                                                          \
    ACTES_LISTES ", a.libelle_plie FROM acte a WHERE a.actif = 1 AND a.libelle_plie " borne " ?1"              \
                 " AND a.libelle_plie < ?2" FILTRE_ACTES " ORDER BY a.libelle_plie, a.code"

const char *texteRequete(Req id)
{
    switch (id) {
    case Req::Meta:
        return "SELECT valeur FROM meta WHERE cle = ?1";
    case Req::Acte:
        return "SELECT id, code, libelle_court, libelle_long, type, actif, srt, noeud, activites, phases, note"
               " FROM acte WHERE code = ?1";
    case Req::Arbre:
        return "SELECT num, libelle FROM noeud WHERE parent = ?1 ORDER BY ordre";
    case Req::NoeudActes:
        return "SELECT code, libelle_long, libelle_court FROM acte WHERE noeud = ?1 AND actif = 1 ORDER BY rang, code";
    case Req::Parent:
        return "SELECT parent FROM noeud WHERE num = ?1";
    case Req::NoteNoeud:
        return "SELECT note FROM noeud WHERE num = ?1";
    case Req::TypeActe:
        return "SELECT libelle FROM type_acte WHERE num = ?1";
    case Req::Specialite:
        return "SELECT libelle, restreinte FROM specialite WHERE num = ?1";
    case Req::SpecialiteActe:
        return "SELECT 1 FROM specialite_acte WHERE specialite = ?1 AND acte = ?2";
    case Req::ListeSpecialite:
        return ACTES_LISTES " FROM acte a WHERE a.actif = 1" FILTRE_SRT_SPECIALITE " ORDER BY a.libelle_plie, a.code";
    case Req::Modificateurs:
        return "SELECT code, libelle FROM modificateur ORDER BY code";
    case Req::ModificateursActe:
        return "SELECT x.code, ifnull(m.libelle, '') FROM modificateur_acte x LEFT JOIN modificateur m ON m.code = x.code"
               " WHERE x.acte = ?1 AND x.activite = ?2 AND x.date_debut <= ?3 AND (x.date_fin = '' OR x.date_fin >= ?3)"
               " GROUP BY x.code ORDER BY x.code";
    case Req::ModificateursMontant:
        return "SELECT t.code, ifnull(m.libelle, ''), t.forfait, t.coefficient, max(t.date_debut)"
               " FROM modificateur_tarif t LEFT JOIN modificateur m ON m.code = t.code"
               " WHERE t.grille = ?1 AND t.date_debut <= ?2 AND (t.date_fin = '' OR t.date_fin >= ?2)"
               " GROUP BY t.code ORDER BY t.code";
    case Req::Associations:
        return "SELECT DISTINCT b.code, b.libelle_long, b.libelle_court FROM association x JOIN acte b ON b.id = x.associe"
               " WHERE x.acte = ?1 AND x.activite = ?2 AND x.date_debut <= ?3"
               " AND (x.date_fin = '' OR x.date_fin >= ?3) ORDER BY b.code";
    case Req::Regroupement:
        return "SELECT r.code, ifnull(l.libelle, '') FROM regroupement r"
               " LEFT JOIN libelle_regroupement l ON l.code = r.code"
               " WHERE r.acte = ?1 AND r.activite = ?2 AND r.date_debut <= ?3 ORDER BY r.date_debut DESC LIMIT 1";
    case Req::ExisteRegroupement:
        return "SELECT EXISTS (SELECT 1 FROM regroupement)";
    case Req::Tarif:
        return "SELECT * FROM tarif WHERE acte = ?1 AND activite = ?2 AND phase = ?3 AND date_effet <= ?4"
               " ORDER BY date_effet DESC LIMIT 1";
    case Req::PremierePhase:
        return "SELECT min(phase) FROM tarif WHERE acte = ?1 AND activite = ?2";
    case Req::ExisteTarif:
        return "SELECT EXISTS (SELECT 1 FROM tarif)";
    case Req::Dico:
        return "SELECT cle, libelle, commentaire FROM dico WHERE dico = ?1 AND parent = ?2 ORDER BY ordre";
    case Req::Action:
        return "SELECT action FROM dico WHERE dico = 'A' AND cle = ?1";
    // One lower bound each, so that the index range starts where the page does.
    case Req::ParPas:
        return PAR_PAS(">=");
    case Req::ParPasApres:
        return PAR_PAS(">");
    // Ordered by the engine (Classement.h).
    case Req::Lexico:
        return ACTES_LISTES ", x.positions, x.longueur, x.ordre_code FROM acte_fts f"
               " JOIN acte_lexique x ON x.id = f.rowid JOIN acte a ON a.id = f.rowid WHERE acte_fts MATCH ?1" FILTRE_ACTES;
    // The partial matches: the acts each word meets, then each act found.
    case Req::RangsLexico:
        return "SELECT rowid FROM acte_fts WHERE acte_fts MATCH ?1";
    case Req::ClesLexique:
        return "SELECT x.id, x.positions, x.longueur, x.ordre_code FROM acte_lexique x JOIN acte a ON a.id = x.id"
               " WHERE x.id IN (SELECT value FROM json_each(?1))" FILTRE_ACTES;
    // The acts kept, which passed the filters already.
    case Req::ActesLexique:
        return ACTES_LISTES ", a.id FROM acte a WHERE a.id IN (SELECT value FROM json_each(?1))";
    // The acts of a list of rows, as Lexico gives them.
    case Req::LexicoIds:
        return ACTES_LISTES ", x.positions, x.longueur, x.ordre_code FROM acte_lexique x JOIN acte a ON a.id = x.id"
               " WHERE x.id IN (SELECT value FROM json_each(?1))" FILTRE_ACTES;
    case Req::NombreActes:
        return "SELECT ifnull(max(id), 0) FROM acte_lexique";
    // Acts whose code lies in [?1, ?2): those beginning with a code prefix.
    case Req::CodesDebut:
        return ACTES_LISTES ", x.ordre_code FROM acte a JOIN acte_lexique x ON x.id = a.id"
               " WHERE a.code >= ?1 AND a.code < ?2 AND a.actif = 1" FILTRE_ACTES " ORDER BY a.code";
    // The same in the step-by-step order, after the folded position ?3 ('' for the first page).
    case Req::ParPasCode:
        return ACTES_LISTES ", a.libelle_plie FROM acte a WHERE a.code >= ?1 AND a.code < ?2 AND a.actif = 1"
               " AND (?3 = '' OR a.libelle_plie > ?3)" FILTRE_ACTES " ORDER BY a.libelle_plie, a.code";
    // What the partial stage filters and ranks, for every act in force.
    case Req::ActesIndexes:
        return "SELECT x.id, x.positions, x.longueur, x.ordre_code, a.masque_activites, a.masque_phases, a.srt"
               " FROM acte_lexique x JOIN acte a ON a.id = x.id";
    case Req::VocabulaireTout:
        return "SELECT mot, cibles FROM vocabulaire ORDER BY mot, rowid";
    case Req::MotsConnus:
        return "SELECT mot FROM mot_connu";
    case Req::ParCode:
        return ACTES_LISTES " FROM acte a WHERE a.actif = 1"
               // "-B": the topography's second letter alone.
               " AND (?1 = '' OR substr(a.code, 1, length(?1)) = ?1"
               " OR (length(?1) = 2 AND substr(?1, 1, 1) = '-' AND substr(a.code, 2, 1) = substr(?1, 2, 1)))"
               " AND (?2 = '' OR substr(a.code, 3, 1) = ?2) AND (?3 = '' OR substr(a.code, 4, 1) = ?3)" FILTRE_ACTES
               " ORDER BY a.code";
    case Req::Nombre:
        break;
    }
    return "SELECT NULL";
}

} // namespace ccam

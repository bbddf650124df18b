// The practitioner's acts: listed in "Pas à pas" while its box is empty, and
// the mode the dialog opens in when the host gives no act.

#include "AccesMoteurCCAM.h"
#include "ActesHabituels.h"
#include "ListeResultatsCCAM.h"
#include "frmSelectCCAM.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

QString frmSelectCCAM::TitreActesHabituels() { return QStringLiteral("Vos actes habituels"); }

namespace {

// The label column's title, with the leading spaces the sort picture gave it.
void poserTitreLibelle(ListeResultatsCCAM *liste, const QString &titre)
{
    const QString actuel = liste->TitreColonne(ListeResultatsCCAM::ColonneLibelle);
    qsizetype espaces = 0;
    while (espaces < actuel.size() && actuel[espaces] == QLatin1Char(' '))
        ++espaces;
    liste->setTitreColonne(ListeResultatsCCAM::ColonneLibelle, QString(espaces, QLatin1Char(' ')) + titre);
}

} // namespace

std::vector<ActeHabituel> frmSelectCCAM::actesHabituels(int maximum)
{
    return ActesHabituels::lister(
        m_actesStockes, [this](const QString &code, QString &libelle) { return libelleHabituel(code, libelle); },
        [this](const QString &code) { return CouleurActe(code).rgba() == CouleurBleue; }, maximum);
}

bool frmSelectCCAM::libelleHabituel(const QString &code, QString &libelle)
{
    auto connu = m_libellesHabituels.constFind(code);
    if (connu == m_libellesHabituels.constEnd()) {
        QString c = code, texte;
        // An error is no box here: the list is a convenience, the searches report.
        const bool trouve = ccam_K4::LibelleLong_CCAM_K4(c, texte) > 0;
        connu = m_libellesHabituels.insert(code, trouve ? std::optional<QString>(texte) : std::nullopt);
    }
    if (!connu->has_value())
        return false;
    libelle = **connu;
    return true;
}

void frmSelectCCAM::listerActesHabituels()
{
    fpListeCCAMPasaPAS->Vider();
    m_positionPasaPas.clear();
    const std::vector<ActeHabituel> actes = actesHabituels(ActesHabituels::Listes);
    poserTitreLibelle(fpListeCCAMPasaPAS, actes.empty() ? ListeResultatsCCAM::TitreLibelle() : TitreActesHabituels());
    if (actes.empty())
        return;
    std::vector<Enregistrement3> lignes;
    lignes.reserve(actes.size());
    for (const ActeHabituel &a : actes)
        lignes.push_back({a.code, a.libelle, QString()});
    ajouterActes(fpListeCCAMPasaPAS, lignes, int32_t(lignes.size()));
}

void frmSelectCCAM::remettreTitreRecherche()
{
    poserTitreLibelle(fpListeCCAMPasaPAS, ListeResultatsCCAM::TitreLibelle());
}

bool frmSelectCCAM::ouvrirSurActesHabituels()
{
    if (actesHabituels(1).empty())
        return false;
    {
        const QSignalBlocker silence(m_optSearch[2]);
        m_optSearch[2]->setChecked(true);
    }
    // Shows the frame, gives Deb the focus and lists the acts.
    optSearch_Click(2);
    return true;
}

void frmSelectCCAM::reordonnerLexico(std::vector<Enregistrement3> &actes, int32_t nombre) const
{
    // A list the user sorted keeps its order.
    if (nombre <= 0 || fpListeLexicoCCAM->Sorted() != ListeResultatsCCAM::NonTrie)
        return;
    ActesHabituels::reordonner(actes, size_t(nombre), m_actesStockes);
}

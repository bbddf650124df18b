#include "DispositionSelection.h"

#include "DispositionExtensible.h"

#include <QWidget>

namespace DispositionSelection {

void enregistrer(DispositionExtensible &d, const QWidget *dialogue)
{
    using D = DispositionExtensible;
    struct Ligne {
        const char *nom;
        D::Regle regle;
    };
    // The tree, the mode frames and the lists take the extra room; the
    // rows below them move down; the buttons keep to the bottom right corner.
    static const Ligne lignes[] = {
        {"FrameArborescence", D::Etire},
        {"FrameLexico", D::Etire},
        {"FramePasaPas", D::Etire},
        {"FrameSynthese", D::Etire},
        {"treCCAM", D::Etire},
        {"fpListeCCAMPasaPAS", D::Etire},
        {"fpListeLexicoCCAM", D::Etire},
        {"fpListeSyntheseCCAM", D::Etire},
        // The three term boxes share the extra width.
        {"DebLexico1", {0, 0, 1.0 / 3, 0}},
        {"DebLexico2", {1.0 / 3, 0, 1.0 / 3, 0}},
        {"DebLexico3", {2.0 / 3, 0, 1.0 / 3, 0}},
        {"BoutonRechercheLexico", D::Droite},
        {"lblTopographie", D::Elargi},
        {"lblAction", D::Elargi},
        {"lblModeAcces", D::Elargi},
        {"RechercheApprofondieTopographie(0)", D::Droite},
        {"RechercheApprofondieTopographie(1)", D::Droite},
        {"RechercheeApprofondieAction(0)", D::Droite},
        {"RechercheeApprofondieAction(1)", D::Droite},
        {"RechercheApprofondieVoieAcces(0)", D::Droite},
        {"RechercheApprofondieVoieAcces(1)", D::Droite},
        // Its frame spans the dialog; the filters in it keep their places.
        {"fraActivite", D::DescendElargi},
        {"imgLibelleLong", D::Descend},
        {"lblLibelleLong", D::Descend},
        {"cmdZoomLibelleLong", D::Descend},
        {"txtLibelleLong", D::DescendElargi},
        {"imgType", D::Descend},
        {"lblType", D::Descend},
        {"lblLibelleType", D::Descend},
        {"ImgPrixU", D::Descend},
        {"LblPrix", D::Descend},
        {"LblLibellePrix", D::Descend},
        {"ImgRegroupement", D::Descend},
        {"LblRegroupement", D::Descend},
        {"LblLibelleRegroupement", D::Descend},
        {"imgNote", D::Descend},
        {"lblNote", D::Descend},
        {"cmdZoomNote", D::Descend},
        {"txtNote", D::DescendElargi},
        {"fraRestrictionSpecialite", D::Descend},
        {"cmdAPropos", D::Coin},
        {"cmdAnnuler(1)", D::Coin},
        {"cmdAnnuler(0)", D::Coin},
    };
    for (const Ligne &l : lignes) {
        QWidget *w = dialogue->findChild<QWidget *>(QLatin1String(l.nom));
        if (!w)
            qFatal("DispositionSelection: no control named %s", l.nom);
        d.ajouter(w, l.regle);
    }
}

} // namespace DispositionSelection

/* A C host: sets the control's properties, prices an act, lets the user
   choose an act with Start and prints what the control then holds.
   Build: cc exemple.c $(pkg-config --cflags --libs ccam_selector_c)
   Run:   ./a.out PREFIX/share/ccam/SESAM.ini */
#include <ccam_selector_c.h>

#include <stdio.h>

#ifdef EXEMPLE_CLIQUEUR /* the tests click in the dialog in the user's place */
#include <cliqueur.h>
#endif

static int echec(const char *quoi)
{
    fprintf(stderr, "%s : erreur n°%d : %s\n", quoi, (int)ccam_ctl_erreur_numero(), ccam_ctl_erreur_texte());
    return 1;
}

/* Message boxes on standard error instead of modal windows. */
static void boite(void *donnee, int icone, const char *titre, const char *texte)
{
    (void)donnee;
    fprintf(stderr, "[%d] %s : %s\n", icone, titre, texte);
}

/* Calls a method or reads a property by name and prints "label : value". */
static int affiche(ccam_ctl *ctl, const char *libelle, const char *nom)
{
    char *valeur = NULL;
    if (ccam_ctl_invoquer_nom(ctl, nom, &valeur) != CCAM_CTL_OK)
        return echec(nom);
    printf("%s : [%s]\n", libelle, valeur);
    ccam_ctl_liberer(valeur);
    return 0;
}

int main(int argc, char **argv)
{
    ccam_ctl *ctl = NULL;
    int erreurs = 0;
    if (argc != 2) {
        fprintf(stderr, "usage : %s SESAM.ini\n", argv[0]);
        return 64;
    }
    if (ccam_ctl_creer(&ctl) != CCAM_CTL_OK)
        return echec("ccam_ctl_creer");
    ccam_ctl_messages(boite, NULL);
    printf("Version : [%s]\n", ccam_ctl_version());

    if (ccam_ctl_ecrire_texte_nom(ctl, "CheminSESAMIni", argv[1]) != CCAM_CTL_OK ||
        ccam_ctl_ecrire_texte_nom(ctl, "CodeCCAMSelected", "AAFA001") != CCAM_CTL_OK ||
        ccam_ctl_ecrire_texte_nom(ctl, "DateReference", "20250101") != CCAM_CTL_OK ||
        ccam_ctl_ecrire_texte_nom(ctl, "GrilleTarifaire", "9") != CCAM_CTL_OK ||
        ccam_ctl_ecrire_entier_nom(ctl, "UseSrt", 0) != CCAM_CTL_OK)
        return echec("propriétés");
    erreurs += affiche(ctl, "Libellé", "GetLibelleCodeCCAM");
    erreurs += affiche(ctl, "Prix (centimes)", "GetLPrixCodeCCAM");

#ifdef EXEMPLE_CLIQUEUR
    cliqueur_armer("frmSelectCCAM", "cmdAnnuler(1)", 20000); /* "&Sélectionner" */
#endif
    if (ccam_ctl_invoquer_nom(ctl, "Start", NULL) != CCAM_CTL_OK)
        return echec("Start");
#ifdef EXEMPLE_CLIQUEUR
    if (!cliqueur_reussi()) {
        fprintf(stderr, "dialogue non validé : %s\n", cliqueur_raison());
        return 1;
    }
#endif
    erreurs += affiche(ctl, "Acte choisi", "CodeCCAMSelected");
    erreurs += affiche(ctl, "Libellé court", "LibelleCourtCodeCCAM");
    erreurs += affiche(ctl, "Prix de base", "PrixBaseCCAM");
    erreurs += affiche(ctl, "Regroupement", "RegroupementCCAM");
    if (ccam_ctl_detruire(ctl) != CCAM_CTL_OK)
        return echec("ccam_ctl_detruire");
    return erreurs == 0 ? 0 : 1;
}

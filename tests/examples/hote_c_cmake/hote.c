/* Prints the price of AAFA001 on the sample database: hote_c_cmake SESAM.ini */
#include <ccam_selector_c.h>

#include <stdio.h>

int main(int argc, char **argv)
{
    ccam_ctl *ctl;
    char *prix;
    /* The argument count is tested first, so no control is created when there is no path to give
       it. */
    if (argc < 2 || ccam_ctl_creer(&ctl) != CCAM_CTL_OK)
        return 1;
    ccam_ctl_ecrire_texte_nom(ctl, "CheminSESAMIni", argv[1]);
    ccam_ctl_ecrire_texte_nom(ctl, "CodeCCAMSelected", "AAFA001");
    ccam_ctl_ecrire_texte_nom(ctl, "DateReference", "20250101");
    ccam_ctl_ecrire_texte_nom(ctl, "GrilleTarifaire", "9");
    if (ccam_ctl_invoquer_nom(ctl, "GetLPrixCodeCCAM", &prix) != CCAM_CTL_OK)
        return 2;
    printf("Prix (centimes) : [%s]\n", prix);
    /* The result belongs to the caller, who returns it through the library's own function once it
       has been printed. */
    ccam_ctl_liberer(prix);
    ccam_ctl_detruire(ctl);
    return 0;
}

/* The C interface's header compiled as strict C99 and linked from C: the
   calls that need no Qt application answer with C linkage. */
#include "ccam_selector_c.h"

#include <stdio.h>
#include <string.h>

static int echecs = 0;

static void verifie(int condition, const char *quoi)
{
    if (!condition) {
        fprintf(stderr, "échec : %s\n", quoi);
        ++echecs;
    }
}

int main(void)
{
    char *texte = (char *)&echecs;
    verifie(strcmp(ccam_ctl_version(), "1.03") == 0, "version");
    verifie(ccam_ctl_id_de_nom("Start") == 0x60030008, "id de Start");
    verifie(ccam_ctl_id_de_nom("cheminsesamini") == 0x4003001C, "id sans égard à la casse");
    verifie(ccam_ctl_id_de_nom("Rien") == CCAM_CTL_DISPID_INCONNU, "nom inconnu");
    verifie(ccam_ctl_lire_texte(NULL, 0x4003001C, &texte) == CCAM_CTL_ERREUR_ARGUMENT, "contrôle nul");
    verifie(texte == NULL, "sortie remise à NULL");
    verifie(ccam_ctl_erreur_numero() == CCAM_CTL_ERREUR_ARGUMENT, "numéro de l'erreur");
    verifie(strlen(ccam_ctl_erreur_texte()) > 0, "texte de l'erreur");
    ccam_ctl_liberer(NULL);
    return echecs == 0 ? 0 : 1;
}

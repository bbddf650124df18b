// The dialog's only ways out: validating the current act or cancelling.

#include "AccesMoteurCCAM.h"
#include "ModuleCCAM.h"
#include "Services.h"
#include "frmSelectCCAM.h"

using namespace ModuleCCAM;

// Index 0 cancels and 1 validates; other values do nothing. A refused validation leaves the dialog
// open.
void frmSelectCCAM::cmdAnnuler_Click(int16_t index)
{
    if (index == 0) {
        strCodeCCAMSelected.clear();
        // Named with its class on purpose: the override below calls this method with 0, so a plain
        // reject() would recurse without end.
        QDialog::reject();
        return;
    }
    if (index != 1)
        return;

    if (strCodeCCAMSelected.isEmpty()) {
        Services::messages().afficher(ServiceMessages::Icone::Exclamation, QStringLiteral("Remarque"),
                                      QStringLiteral("Aucun acte n'a été sélectionné..."));
        return;
    }
    // A failed SRT lookup (negative) does not block the act.
    if (gUseSrt == 1 && ccam_K4::IsSRT_CCAM_K4(strCodeCCAMSelected) == 0) {
        // Forgotten before the message, so another validation without a new choice stops at the
        // empty test above.
        strCodeCCAMSelected.clear();
        Services::messages().afficher(ServiceMessages::Icone::Exclamation, QStringLiteral("Remarque"),
                                      QStringLiteral("La sélection des actes est limitée aux SRT ; "
                                                     "Impossible de valider l'acte sélectionné..."));
        return;
    }
    QDialog::accept();
}

// QDialog calls this on Escape, which therefore clears the code like the cancel button.
void frmSelectCCAM::reject()
{
    cmdAnnuler_Click(0);
}

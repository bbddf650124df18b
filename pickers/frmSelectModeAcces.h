#pragma once

// The access-mode picker: hands back the first letter of the chosen node's key.
// One shared instance, created on first use and kept.

#include "frmSelectDictionnaire.h"

class frmSelectModeAcces : public frmSelectDictionnaire {
public:
    static frmSelectModeAcces &instance();

    void LetCodeModeAcces(const QString &strCodeModeAcces) { presetCode(strCodeModeAcces); }
    void LetLibeModeAcces(const QString &strLibeModeAcces) { presetLibelle(strLibeModeAcces); }
    QString GetCodeModeAcces() const { return codeChoisi(); }
    QString GetLibeModeAcces() const { return libelleChoisi(); }

private:
    frmSelectModeAcces() : frmSelectDictionnaire(DescriptionDictionnaire::ModesAcces) {}
};

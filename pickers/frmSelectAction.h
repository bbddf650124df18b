#pragma once

// The action picker: hands back the engine's action to return for the chosen node.
// One shared instance, created on first use and kept.

#include "frmSelectDictionnaire.h"

class frmSelectAction : public frmSelectDictionnaire {
public:
    static frmSelectAction &instance();

    void LetCodeAction(const QString &strCodeAction) { presetCode(strCodeAction); }
    void LetLibeAction(const QString &strLibeAction) { presetLibelle(strLibeAction); }
    QString GetCodeAction() const { return codeChoisi(); }
    QString GetLibeAction() const { return libelleChoisi(); }

private:
    frmSelectAction() : frmSelectDictionnaire(DescriptionDictionnaire::Actions) {}
};

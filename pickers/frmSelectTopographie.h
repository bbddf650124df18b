#pragma once

// The topography picker: hands back the chosen node's key.
// One shared instance, created on first use and kept.

#include "frmSelectDictionnaire.h"

class frmSelectTopographie : public frmSelectDictionnaire {
public:
    static frmSelectTopographie &instance();

    void LetCodeTopographie(const QString &strCodeTopo) { presetCode(strCodeTopo); }
    void LetLibeTopographie(const QString &strLibeTopo) { presetLibelle(strLibeTopo); }
    QString GetCodeTopographie() const { return codeChoisi(); }
    QString GetLibeTopographie() const { return libelleChoisi(); }

private:
    frmSelectTopographie() : frmSelectDictionnaire(DescriptionDictionnaire::Topographies) {}
};

#pragma once

// The component's public class: a widget a host places on its window, with 14
// plain properties and 9 methods without arguments.
//
// A direct C++ call of a method throws AutomationError when it ends on a
// failure that is not an engine result (missing library or entry point,
// unreadable number). The dispatch table (Lire, Ecrire, Invoquer) returns that
// error as a value instead, which is what a script or a meta-object call must
// use, as an exception must not cross Qt's meta-object calls.

#include "AutomationError.h"
#include "ccam_selector_export.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <vector>

class CCAM_SELECTOR_API ctlCCAM_K4 : public QWidget {
    Q_OBJECT
    // In the slot order of the automation interface.
    Q_PROPERTY(QString CheminSESAMIni READ CheminSESAMIni WRITE setCheminSESAMIni)
    Q_PROPERTY(int UseSrt READ UseSrt WRITE setUseSrt)
    Q_PROPERTY(int SpecialitePraticien READ SpecialitePraticien WRITE setSpecialitePraticien)
    Q_PROPERTY(QString CodeCCAMSelected READ CodeCCAMSelected WRITE setCodeCCAMSelected)
    Q_PROPERTY(QString LibelleLongCodeCCAM READ LibelleLongCodeCCAM WRITE setLibelleLongCodeCCAM)
    Q_PROPERTY(QString LibelleCourtCodeCCAM READ LibelleCourtCodeCCAM WRITE setLibelleCourtCodeCCAM)
    Q_PROPERTY(QString DateReference READ DateReference WRITE setDateReference)
    Q_PROPERTY(QString Modificateurs READ Modificateurs WRITE setModificateurs)
    Q_PROPERTY(QString ModificateursActivite1 READ ModificateursActivite1 WRITE setModificateursActivite1)
    Q_PROPERTY(QString ModificateursActivite4 READ ModificateursActivite4 WRITE setModificateursActivite4)
    Q_PROPERTY(QString ModificateursActivite5 READ ModificateursActivite5 WRITE setModificateursActivite5)
    Q_PROPERTY(QString PrixBaseCCAM READ PrixBaseCCAM WRITE setPrixBaseCCAM)
    Q_PROPERTY(QString RegroupementCCAM READ RegroupementCCAM WRITE setRegroupementCCAM)
    Q_PROPERTY(QString GrilleTarifaire READ GrilleTarifaire WRITE setGrilleTarifaire)

public:
    explicit ctlCCAM_K4(QWidget *parent = nullptr);

    QString CheminSESAMIni() const { return m_CheminSESAMIni; }
    void setCheminSESAMIni(const QString &v) { m_CheminSESAMIni = v; }
    int32_t UseSrt() const { return m_UseSrt; }
    void setUseSrt(int32_t v) { m_UseSrt = v; }
    int32_t SpecialitePraticien() const { return m_SpecialitePraticien; }
    void setSpecialitePraticien(int32_t v) { m_SpecialitePraticien = v; }
    QString CodeCCAMSelected() const { return m_CodeCCAMSelected; }
    void setCodeCCAMSelected(const QString &v) { m_CodeCCAMSelected = v; }
    QString LibelleLongCodeCCAM() const { return m_LibelleLongCodeCCAM; }
    void setLibelleLongCodeCCAM(const QString &v) { m_LibelleLongCodeCCAM = v; }
    QString LibelleCourtCodeCCAM() const { return m_LibelleCourtCodeCCAM; }
    void setLibelleCourtCodeCCAM(const QString &v) { m_LibelleCourtCodeCCAM = v; }
    QString DateReference() const { return m_DateReference; }
    void setDateReference(const QString &v) { m_DateReference = v; }
    QString Modificateurs() const { return m_Modificateurs; }
    void setModificateurs(const QString &v) { m_Modificateurs = v; }
    QString ModificateursActivite1() const { return m_ModificateursActivite1; }
    void setModificateursActivite1(const QString &v) { m_ModificateursActivite1 = v; }
    QString ModificateursActivite4() const { return m_ModificateursActivite4; }
    void setModificateursActivite4(const QString &v) { m_ModificateursActivite4 = v; }
    QString ModificateursActivite5() const { return m_ModificateursActivite5; }
    void setModificateursActivite5(const QString &v) { m_ModificateursActivite5 = v; }
    QString PrixBaseCCAM() const { return m_PrixBaseCCAM; }
    void setPrixBaseCCAM(const QString &v) { m_PrixBaseCCAM = v; }
    QString RegroupementCCAM() const { return m_RegroupementCCAM; }
    void setRegroupementCCAM(const QString &v) { m_RegroupementCCAM = v; }
    QString GrilleTarifaire() const { return m_GrilleTarifaire; }
    void setGrilleTarifaire(const QString &v) { m_GrilleTarifaire = v; }

    // Lets the user choose an act in the modal selection dialog; fills the
    // result properties.
    Q_INVOKABLE void Start();
    // Lookups on CodeCCAMSelected.
    Q_INVOKABLE QString GetLibelleCodeCCAM();
    Q_INVOKABLE QString GetLibelleLongCodeCCAM();
    Q_INVOKABLE QString GetModificateursActeCCAM();
    Q_INVOKABLE QString GetListeCompatibilitesActeCCAM();
    Q_INVOKABLE QString GetCodeRegroupementActeCCAM();
    // Prices.
    Q_INVOKABLE QString GetLPrixCodeCCAM();
    Q_INVOKABLE QString GetLPrixAvecModificateurCodeCCAM();
    Q_INVOKABLE QString GetModificateursCompletCCAM();

    // ---- Dispatch table ----
    static constexpr int32_t DispidInconnu = -1;

    struct Membre {
        int32_t id;
        const char *nom;
        bool propriete; // else a method
    };
    // Every member in the slot order of the automation interface.
    static const std::vector<Membre> &Membres();
    // Id of a member name (case-insensitive, as automation names are), or DispidInconnu.
    static int32_t IdDeNom(const QString &nom);

    struct ResultatDispatch {
        bool ok = true;
        QVariant valeur;       // a method's text, a property's value; invalid for Start
        int32_t codeErreur = 0;
        QString texteErreur;
    };
    // A property's value (a method id calls the method, as automation allows).
    ResultatDispatch Lire(int32_t id);
    ResultatDispatch Ecrire(int32_t id, const QVariant &valeur);
    // Calls a method (a property id gives its value).
    ResultatDispatch Invoquer(int32_t id);

private:
    QString m_CheminSESAMIni;
    int32_t m_UseSrt = 0;
    int32_t m_SpecialitePraticien = 0;
    QString m_CodeCCAMSelected;
    QString m_LibelleLongCodeCCAM;
    QString m_LibelleCourtCodeCCAM;
    QString m_DateReference;
    QString m_Modificateurs;
    QString m_ModificateursActivite1;
    QString m_ModificateursActivite4;
    QString m_ModificateursActivite5;
    QString m_PrixBaseCCAM;
    QString m_RegroupementCCAM;
    QString m_GrilleTarifaire;
};

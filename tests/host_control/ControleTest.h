#pragma once

// A control, an engine that accepts the opening, and recorded boxes.

#include "ScriptedEngine.h"
#include "ServicesDeTest.h"
#include "ctlCCAM_K4.h"

#include <gtest/gtest.h>

namespace SE = ScriptedEngine;
using ServicesDeTest::Boite;
using Icone = ServiceMessages::Icone;

using MethodeTexte = QString (ctlCCAM_K4::*)();

struct MethodeNommee {
    const char *nom;
    MethodeTexte methode;
};

// The eight text methods.
extern const std::vector<MethodeNommee> methodesTexte;

using SE::reponse;

class ControleTest : public ::testing::Test {
protected:
    static constexpr const char *chemin = "/etc/ccam/SESAM.INI";

    void SetUp() override;

    // The engine calls between the opening and the closing, after checking
    // that there was one of each, first and last.
    QStringList appelsEntreOuvertureEtFermeture() const;

    ServicesDeTest::Installation services; // today: 15 March 2024
    ctlCCAM_K4 controle;
};

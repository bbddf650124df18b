# cmake -DETAGES=<rules> -P SensDesInclusions_Contresens.cmake
#
# The include-direction check must fail on the small tree beside this script,
# naming its two upward includes and its upward link, and only those.

cmake_minimum_required(VERSION 3.25)

set(arbre ${CMAKE_CURRENT_LIST_DIR}/contresens)
include(${CMAKE_CURRENT_LIST_DIR}/VerifierEchec.cmake)
verifier_echec(
    ATTENDUS "3 dépendance(s) à contresens"
             "module_ccam/Bas.cpp inclut selection_dialog/frmHaut.h, hors de portée de module_ccam/"
             "ccam_engine/Moteur.cpp inclut module_ccam/Bas.h, hors de portée de ccam_engine/"
             "la cible ModuleCCAM (module_ccam/) dépend de selection_dialog (selection_dialog/), hors de portée"
    COMMANDE ${CMAKE_COMMAND} -DRACINE=${arbre} -DETAGES=${ETAGES} -DGRAPHE=${arbre}/graphe.txt
             -P ${CMAKE_CURRENT_LIST_DIR}/SensDesInclusions.cmake)

# cmake -DBIBLIOTHEQUE=<lib.so> -DLISTE=<file> -DDOSSIER=<scratch> -P ExportsComposant_Ecart.cmake
#
# The export check must fail, naming each difference, on a list that lacks one
# exported name and holds one that is not exported.

cmake_minimum_required(VERSION 3.25)

file(STRINGS ${LISTE} lignes)
list(FILTER lignes EXCLUDE REGEX "^ctlCCAM_K4::Start\\(\\)$")
list(APPEND lignes "ctlCCAM_K4::Inexistant()")
string(REPLACE ";" "\n" texte "${lignes}")
file(WRITE ${DOSSIER}/liste_ecart.txt "${texte}\n")

include(${CMAKE_CURRENT_LIST_DIR}/VerifierEchec.cmake)
verifier_echec(
    ATTENDUS "exporté, absent de la liste : ctlCCAM_K4::Start()"
             "dans la liste, non exporté : ctlCCAM_K4::Inexistant()"
    COMMANDE ${CMAKE_COMMAND} -DBIBLIOTHEQUE=${BIBLIOTHEQUE} -DLISTE=${DOSSIER}/liste_ecart.txt
             -P ${CMAKE_CURRENT_LIST_DIR}/ExportsComposant.cmake)

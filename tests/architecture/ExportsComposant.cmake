# cmake -DBIBLIOTHEQUE=<lib.so> -DLISTE=<file> -P ExportsComposant.cmake
#
# Fails unless the dynamic symbols the library defines (nm -D --defined-only,
# demangled) are exactly the names of the list: one a line, '#' comments and
# blank lines ignored. The linker's own symbols and the sanitizers' are not
# the component's and are left out.

cmake_minimum_required(VERSION 3.25)

foreach(v BIBLIOTHEQUE LISTE)
    if(NOT DEFINED ${v})
        message(FATAL_ERROR "${v} manquant")
    endif()
endforeach()

execute_process(COMMAND nm -D --defined-only -C ${BIBLIOTHEQUE}
                OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs RESULT_VARIABLE code)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "nm a échoué sur ${BIBLIOTHEQUE} : ${erreurs}")
endif()

set(exportes)
string(REPLACE "\n" ";" lignes "${sortie}")
foreach(ligne IN LISTS lignes)
    # "<address> <type> <name>"; the name may hold spaces.
    if(NOT ligne MATCHES "^[0-9a-f]+ [A-Za-z] (.+)$")
        continue()
    endif()
    set(nom "${CMAKE_MATCH_1}")
    if(nom MATCHES "^(__bss_start|_edata|_end|_init|_fini)$" OR nom MATCHES "^__(odr_)?(asan|ubsan|sancov|lsan)")
        continue()
    endif()
    list(APPEND exportes "${nom}")
endforeach()
list(REMOVE_DUPLICATES exportes)
list(LENGTH exportes nombre)
if(nombre EQUAL 0)
    message(FATAL_ERROR "aucun symbole lu dans ${BIBLIOTHEQUE}")
endif()

set(attendus)
file(STRINGS ${LISTE} lignes)
foreach(ligne IN LISTS lignes)
    string(STRIP "${ligne}" ligne)
    if(ligne STREQUAL "" OR ligne MATCHES "^#")
        continue()
    endif()
    list(APPEND attendus "${ligne}")
endforeach()

set(en_trop ${exportes})
list(REMOVE_ITEM en_trop ${attendus})
set(absents ${attendus})
list(REMOVE_ITEM absents ${exportes})
if(en_trop OR absents)
    set(texte "")
    foreach(nom IN LISTS en_trop)
        string(APPEND texte "\n  exporté, absent de la liste : ${nom}")
    endforeach()
    foreach(nom IN LISTS absents)
        string(APPEND texte "\n  dans la liste, non exporté : ${nom}")
    endforeach()
    message(FATAL_ERROR "Les symboles de ${BIBLIOTHEQUE} diffèrent de ${LISTE} :${texte}")
endif()
message(STATUS "${nombre} symboles exportés, tous dans la liste")

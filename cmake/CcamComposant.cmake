# ccam_composant(<shared library>)
#
# The component's shared library and every static library it is built from
# compile with hidden visibility, so that the component exports only what its
# headers mark with CCAM_SELECTOR_API (platform/ccam_selector_export.h). The
# parts are found through the library's links once the whole tree is read: a
# new part needs nothing more.
include(CcamLiens)

function(ccam_composant bibliotheque)
    # A deferred call reads its arguments when it runs: the name is written in now.
    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL ccam_cacher_parties [[${bibliotheque}]])")
endfunction()

function(ccam_cacher_parties bibliotheque)
    set(a_voir ${bibliotheque})
    set(vues)
    while(a_voir)
        list(POP_FRONT a_voir cible)
        if(cible IN_LIST vues)
            continue()
        endif()
        list(APPEND vues ${cible})
        get_target_property(type ${cible} TYPE)
        if(NOT (cible STREQUAL bibliotheque OR type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "OBJECT_LIBRARY"
                OR type STREQUAL "INTERFACE_LIBRARY"))
            continue()
        endif()
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            set_target_properties(${cible} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
        endif()
        ccam_cibles_liees(${cible} liees)
        list(APPEND a_voir ${liees})
    endwhile()
endfunction()

# verifier_echec(ATTENDUS <text>... COMMANDE <command>...)
#
# For the checks' own tests: the command must fail, and its report hold every
# expected text.
function(verifier_echec)
    cmake_parse_arguments(V "" "" "ATTENDUS;COMMANDE" ${ARGN})
    execute_process(COMMAND ${V_COMMANDE} OUTPUT_VARIABLE sortie ERROR_VARIABLE sortie RESULT_VARIABLE code)
    if(code EQUAL 0)
        message(FATAL_ERROR "la vérification a accepté ce qu'elle devait refuser :\n${sortie}")
    endif()
    foreach(attendu IN LISTS V_ATTENDUS)
        string(FIND "${sortie}" "${attendu}" position)
        if(position EQUAL -1)
            message(FATAL_ERROR "« ${attendu} » manque au rapport :\n${sortie}")
        endif()
    endforeach()
endfunction()

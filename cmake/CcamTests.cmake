# ccam_add_test(NAME <name> SOURCES <files...> [LIBS <targets...>]
#               [ENGINE scripted|scripted-sans-prix|ours|none] [QT] [ARGS <args...>] [TIMEOUT <s>]
#               [ENV <VAR=value...>])
#
# Every test runs with the same environment: the offscreen platform, the French
# regional settings, a timeout, and LD_LIBRARY_PATH set to the folder of the
# engine under test (the scripted engine unless told otherwise). The
# practitioner's store is off (CCAM_ACTES_FREQUENTS=0), so that no test reads or
# writes the user's; a test of the store sets it back through ENV.
set(CCAM_SCRIPTED_ENGINE_DIR ${PROJECT_BINARY_DIR}/tests/scripted_engine/lib)
# The same scripted engine without its three price entry points (ENGINE scripted-sans-prix).
set(CCAM_SCRIPTED_ENGINE_SANS_PRIX_DIR ${PROJECT_BINARY_DIR}/tests/scripted_engine/lib-sans-prix)
# A program whose cases skip (the whole CCAM absent...) is reported skipped,
# not passed. CTest lets a skip win over a failure, so each pattern matches only
# the closing summary of a run with no failure, at the very end of the output:
# GoogleTest's list of skipped cases, QtTest's totals.
set(CCAM_TEST_SKIP_PATTERNS
    "\\[  SKIPPED \\] [0-9]+ tests?, listed below:(\n\\[  SKIPPED \\] [^\n]*)*\n*$"
    "\nTotals: [0-9]+ passed, 0 failed, [1-9][0-9]* skipped, [0-9]+ blacklisted, [0-9]+ms\n\\*+ Finished testing of [^\n]* \\*+\n*$")

function(ccam_add_test)
    cmake_parse_arguments(T "QT" "NAME;ENGINE;TIMEOUT" "SOURCES;LIBS;ARGS;ENV" ${ARGN})
    if(NOT T_ENGINE)
        set(T_ENGINE scripted)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
    if(T_QT)
        set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON)
        target_link_libraries(${T_NAME} PRIVATE Qt6::Test)
    endif()
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/bin)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${T_ARGS})
    set(env "QT_QPA_PLATFORM=offscreen" "LC_ALL=fr_FR.UTF-8" "LANG=fr_FR.UTF-8" "LANGUAGE=fr"
            "CCAM_DATA_DIR=${CCAM_DATA_DIR}" "CCAM_BUILD_DIR=${PROJECT_BINARY_DIR}"
            "CCAM_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            "CCAM_SCRIPTED_ENGINE_SANS_PRIX_DIR=${CCAM_SCRIPTED_ENGINE_SANS_PRIX_DIR}"
            "CCAM_ACTES_FREQUENTS=0")
    if(T_ENGINE STREQUAL "scripted")
        list(APPEND env "LD_LIBRARY_PATH=${CCAM_SCRIPTED_ENGINE_DIR}")
        add_dependencies(${T_NAME} scripted_engine)
    elseif(T_ENGINE STREQUAL "scripted-sans-prix")
        list(APPEND env "LD_LIBRARY_PATH=${CCAM_SCRIPTED_ENGINE_SANS_PRIX_DIR}")
        add_dependencies(${T_NAME} scripted_engine_sans_prix)
    elseif(T_ENGINE STREQUAL "ours")
        list(APPEND env "LD_LIBRARY_PATH=${PROJECT_BINARY_DIR}/lib/ccam_selector")
        add_dependencies(${T_NAME} S_CCAMK4)
    endif()
    list(APPEND env ${T_ENV})
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${T_TIMEOUT}
                         SKIP_REGULAR_EXPRESSION "${CCAM_TEST_SKIP_PATTERNS}")
endfunction()

# ccam_pkg_config(<name>): installs <name>.pc, made from cmake/<name>.pc.in,
# in the library folder's pkgconfig/.
function(ccam_pkg_config nom)
    file(RELATIVE_PATH ccam_pc_prefixe "${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig" "${CMAKE_INSTALL_PREFIX}")
    string(REGEX REPLACE "/$" "" ccam_pc_prefixe "${ccam_pc_prefixe}")
    configure_file(${PROJECT_SOURCE_DIR}/cmake/${nom}.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${nom}.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${nom}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
            COMPONENT developpement)
endfunction()

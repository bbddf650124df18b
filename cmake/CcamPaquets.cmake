# Debian packages made by CPack from the install rules
# (cmake --build <build> --target package), split as a packager would:
#   composant      libccam-selector1      the component and its C interface
#   moteur         ccam-selector-moteur   our engine, its sample database, the vocabulary
#   outils         ccam-selector-outils   ccam-k4, ccam-import, ccam-demo
#   developpement  libccam-selector-dev   headers, pkg-config files, CMake package
# Configure with -DCMAKE_INSTALL_PREFIX=/usr for packages a Debian system takes.
set(ccam_paquets composant moteur outils developpement)
set(CPACK_DEBIAN_COMPOSANT_PACKAGE_NAME libccam-selector1)
set(CPACK_DEBIAN_MOTEUR_PACKAGE_NAME ccam-selector-moteur)
set(CPACK_DEBIAN_OUTILS_PACKAGE_NAME ccam-selector-outils)
set(CPACK_DEBIAN_DEVELOPPEMENT_PACKAGE_NAME libccam-selector-dev)

# The licence in every package, where Debian keeps it.
foreach(p IN LISTS ccam_paquets)
    string(TOUPPER ${p} P)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${P}_PACKAGE_NAME}
            RENAME copyright COMPONENT ${p})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ccam-selector)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Les auteurs du sélecteur CCAM")
set(CPACK_PACKAGE_CONTACT "Les auteurs du sélecteur CCAM <ccam-selector@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sélecteur d'actes CCAM pour logiciels médicaux (Qt 6)")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ${ccam_paquets})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The component's libraries and our engine as staged for their packages, so
# that dpkg-shlibdeps finds them for the packages that link them.
set(ccam_etape ${PROJECT_BINARY_DIR}/_CPack_Packages/Linux/DEB/${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-Linux)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ${ccam_etape}/composant${CMAKE_INSTALL_FULL_LIBDIR}
    ${ccam_etape}/moteur${CMAKE_INSTALL_FULL_LIBDIR}/ccam_selector)
set(CPACK_DEBIAN_COMPOSANT_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_MOTEUR_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_OUTILS_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_DEVELOPPEMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_COMPOSANT_DESCRIPTION "Sélecteur d'actes CCAM : le composant Qt 6 et son interface C")
set(CPACK_DEBIAN_MOTEUR_DESCRIPTION "Sélecteur d'actes CCAM : moteur CCAM sur SQLite, base d'exemple et vocabulaire")
set(CPACK_DEBIAN_OUTILS_DESCRIPTION "Sélecteur d'actes CCAM : ccam-k4, ccam-import et ccam-demo")
set(CPACK_DEBIAN_DEVELOPPEMENT_DESCRIPTION "Sélecteur d'actes CCAM : en-têtes, pkg-config et paquet CMake")
# dpkg-shlibdeps cannot see the engine the component dlopens, nor Qt's
# translations it reads: they are named here.
set(ccam_version_exacte "(= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_COMPOSANT_PACKAGE_DEPENDS
    "${CPACK_DEBIAN_MOTEUR_PACKAGE_NAME} ${ccam_version_exacte}, qt6-translations-l10n")
set(CPACK_DEBIAN_OUTILS_PACKAGE_DEPENDS
    "${CPACK_DEBIAN_COMPOSANT_PACKAGE_NAME} ${ccam_version_exacte}, ${CPACK_DEBIAN_MOTEUR_PACKAGE_NAME} ${ccam_version_exacte}")
set(CPACK_DEBIAN_DEVELOPPEMENT_PACKAGE_DEPENDS
    "${CPACK_DEBIAN_COMPOSANT_PACKAGE_NAME} ${ccam_version_exacte}, qt6-base-dev")
include(CPack)

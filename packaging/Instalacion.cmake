# What `cmake --install` lays under the prefix, and the Debian package CPack
# makes of it:
#
#   bin/cubalia                      -> ../lib/cubalia/cubalia
#   lib/cubalia/cubalia, cubalia-listados, cubalia-exportar
#   lib/cubalia/fbroot/              the module's private Firebird root
#                                    (SuperClassic; intl copied, the rest
#                                    linked to the system's Firebird 3)
#   share/applications/cubalia.desktop
#   share/icons/hicolor/scalable/apps/cubalia.svg
#
# The programs live together in lib/cubalia so that the module finds its
# Firebird root (and the host's sibling programs) beside itself.
set(CUBALIA_DIR_PROGRAMA lib/cubalia)
# Installing (and cpack) takes the programs as built; it does not build the
# whole tree (tests and benchmarks) first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

install(TARGETS cubalia cubalia-listados cubalia-exportar
        RUNTIME DESTINATION ${CUBALIA_DIR_PROGRAMA} COMPONENT programa)
install(FILES ${CUBALIA_FBROOT}/firebird.conf DESTINATION ${CUBALIA_DIR_PROGRAMA}/fbroot COMPONENT programa)
install(FILES ${CUBALIA_FBROOT}/intl/libfbintl.so ${CUBALIA_FBROOT}/intl/fbintl.conf
        DESTINATION ${CUBALIA_DIR_PROGRAMA}/fbroot/intl COMPONENT programa)
install(FILES packaging/cubalia.desktop DESTINATION share/applications COMPONENT programa)
install(FILES packaging/cubalia.svg DESTINATION share/icons/hicolor/scalable/apps COMPONENT programa)
install(FILES README.md DESTINATION share/doc/cubalia COMPONENT programa)

# Links: the command on the PATH, and the parts of the Firebird root that
# stay the system's (the engine's plugins and messages).
install(CODE "
  set(_raiz \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  file(MAKE_DIRECTORY \"\${_raiz}/bin\")
  file(CREATE_LINK ../${CUBALIA_DIR_PROGRAMA}/cubalia \"\${_raiz}/bin/cubalia\" SYMBOLIC)
  foreach(_e plugins firebird.msg plugins.conf)
    file(CREATE_LINK ${_fb_pkg}/\${_e} \"\${_raiz}/${CUBALIA_DIR_PROGRAMA}/fbroot/\${_e}\" SYMBOLIC)
  endforeach()
" COMPONENT programa)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cubalia)
set(CPACK_PACKAGE_VENDOR "Cubalia")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Módulo Cubalia: repartos, liquidaciones, promociones y operadores")
set(CPACK_PACKAGE_FILE_NAME cubalia_${PROJECT_VERSION}_amd64)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Cubalia <soporte@cubalia.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Desktop module for wholesale drinks distributors, started by the host ERP\n on its Firebird 3 database: truck loads, settlement, promotions, bonuses,\n commissions and the manufacturers' data files.")
# The libraries the programs link are found by dpkg-shlibdeps; what they load
# at run time is named here: the embedded engine, Qt's window and icon
# plugins, Qt's Spanish texts and the tiles' icon theme.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "firebird3.0-server-core, firebird3.0-common, qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n, breeze-icon-theme")
include(CPack)

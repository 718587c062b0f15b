# `make package`: a .deb made by CPack. The binary goes to /usr/games and the data
# to /usr/share/games/vellomire, which the binary finds from its own folder, so
# the game runs from any working directory wherever the prefix lies.
set(VELLOMIRE_BIN_DIR games)
set(VELLOMIRE_DATA_DIR share/games/vellomire)
file(RELATIVE_PATH VELLOMIRE_DATA_FROM_BINARY /prefix/${VELLOMIRE_BIN_DIR} /prefix/${VELLOMIRE_DATA_DIR})
target_compile_definitions(vellomire PRIVATE VELLOMIRE_DATA_FROM_BINARY="${VELLOMIRE_DATA_FROM_BINARY}")

set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# The icon drawn at each size desktops look for, and the manual page from --help.
add_custom_command(
  OUTPUT ${PACKAGING_OUT}/icons/256x256/apps/vellomire.png
  COMMAND artgen --icons ${PACKAGING_OUT}/icons
  DEPENDS artgen
  COMMENT "Drawing the desktop icons"
  VERBATIM)
find_program(HELP2MAN_EXECUTABLE help2man REQUIRED)
add_custom_command(
  OUTPUT ${PACKAGING_OUT}/vellomire.6.gz
  COMMAND ${HELP2MAN_EXECUTABLE} --no-info --section 6 --source "Quobrix Game Studio"
          --name "a knight defends his home against goblins"
          --version-string ${PROJECT_VERSION} --output ${PACKAGING_OUT}/vellomire.6
          $<TARGET_FILE:vellomire>
  COMMAND gzip -9 -n -f ${PACKAGING_OUT}/vellomire.6
  DEPENDS vellomire
  COMMENT "Writing the manual page from --help"
  VERBATIM)
add_custom_target(packaging_files ALL
  DEPENDS ${PACKAGING_OUT}/icons/256x256/apps/vellomire.png ${PACKAGING_OUT}/vellomire.6.gz)
configure_file(${PROJECT_SOURCE_DIR}/packaging/com.quobrix.vellomire.metainfo.xml
               ${PACKAGING_OUT}/com.quobrix.vellomire.metainfo.xml @ONLY)

install(TARGETS vellomire RUNTIME DESTINATION ${VELLOMIRE_BIN_DIR})
# What the game reads; the art generator's manifest stays behind.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets DESTINATION ${VELLOMIRE_DATA_DIR}
        PATTERN manifest.json EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/com.quobrix.vellomire.desktop
        DESTINATION share/applications)
install(FILES ${PACKAGING_OUT}/com.quobrix.vellomire.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${PACKAGING_OUT}/icons/ DESTINATION share/icons/hicolor)
install(FILES ${PACKAGING_OUT}/vellomire.6.gz DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellomire)
set(CPACK_PACKAGE_VENDOR "Quobrix Game Studio")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade shooter: a knight defends his home against goblins")
set(CPACK_PACKAGE_DESCRIPTION
    "Goblins come down on the knight's home: tap where they fall and he fires rockets at them. Spare the princesses, catch the power-ups and shoot down the goblins' ship.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quobrix Game Studio <games@quobrix.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Libraries the binary links come from dpkg-shlibdeps; the fonts are found at run
# time through fontconfig, and the sound library is opened on first use.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-comic-neue, fonts-league-spartan, fonts-liberation2, fonts-dejavu-core, fonts-droid-fallback, fonts-nanum, libsdl2-mixer-2.0-0")
include(CPack)

# The layout of an installed game: the two programs in bin/, the generated data
# in share/vantrel/data (the start-up finds it there from bin/), the menu entry,
# the icons, the AppStream record and the documents.
# Debian keeps documents under the package name, in lower case.
set(CMAKE_INSTALL_DOCDIR "share/doc/vantrel" CACHE PATH "Documentation")
include(GNUInstallDirs)

install(TARGETS vantrel vantrel-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vantrel/data)
install(FILES ${PROJECT_SOURCE_DIR}/dist/vantrel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/vantrel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(VANTREL_MAINTAINER "The Vantrel developers <developers@vantrel.org>" CACHE STRING
    "Who answers for the package: its maintainer and its copyright file's contact")
# The machine-readable copyright file Debian asks of every package, with the
# text of LICENSE below its title and copyright line (which the Files
# paragraph carries), in the format's indented lines.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^MIT License\n\nCopyright[^\n]*\n\n" "" licence "${licence}")
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " VANTREL_LICENCE_TEXT " ${licence}")
configure_file(${PROJECT_SOURCE_DIR}/dist/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# `cpack -G DEB`: a package for Debian 12 that depends on the runtime packages
# the game loads (the SDL2 family, the Japanese font, the General MIDI soundfont).
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "Vantrel developers")
set(CPACK_PACKAGE_CONTACT "Vantrel developers <vantrel@invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-player 2D action game with story scenes and missions")
set(CPACK_PACKAGE_DESCRIPTION
    "Pick a difficulty and a character, fight beside an AI friend through story scenes and missions, and race the clock for a ranking.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.36), libstdc++6 (>= 12), libsdl2-2.0-0 (>= 2.26), libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, fonts-ipafont-gothic, fluid-soundfont-gm")
set(CPACK_GENERATOR DEB)
# cpack packages what was built and never builds itself: the data target always
# runs, and a package test must not rewrite data/ under the tests reading it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)

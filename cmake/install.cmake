# The layout of an installed game. `cmake --install` puts the two programs in
# bin/ and the generated data in share/vantrel/data; the Debian package, as
# Debian's policy for games asks, in games/ and share/games/vantrel/data. The
# start-up finds the data from either folder of programs. Both carry the menu
# entry, the icons, the AppStream record, the manual pages and the documents.
# Debian keeps documents under the package name, in lower case.
set(CMAKE_INSTALL_DOCDIR "share/doc/vantrel" CACHE PATH "Documentation")
include(GNUInstallDirs)

set(VANTREL_MAINTAINER "The Vantrel developers <developers@vantrel.org>" CACHE STRING
    "Who answers for the package: its maintainer and its copyright file's contact")

# Installs the game with its programs in `programs` and its data in `data`;
# the rest of the arguments go to every rule (a component).
function(vantrel_install programs data)
  install(TARGETS vantrel vantrel-headless RUNTIME DESTINATION ${programs} ${ARGN})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${data} ${ARGN})
  # Named by the AppStream id; the menu entry still runs `vantrel` with the
  # icon `vantrel`. Both are built from dist/ with their translations (po/).
  install(FILES ${PROJECT_BINARY_DIR}/dist/org.vantrel.Vantrel.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications ${ARGN})
  install(FILES ${PROJECT_BINARY_DIR}/dist/org.vantrel.Vantrel.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo ${ARGN})
  install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor ${ARGN})
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} ${ARGN})
  install(FILES ${PROJECT_BINARY_DIR}/man/vantrel.6.gz ${PROJECT_BINARY_DIR}/man/vantrel-headless.6.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 ${ARGN})
endfunction()

# Debian wants documents compressed with gzip -9n: no name or time stamp
# inside, so the same text always gives the same bytes.
function(vantrel_gzip source output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  execute_process(COMMAND gzip -9n -c ${source} OUTPUT_FILE ${output} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/man)
foreach(page vantrel.6 vantrel-headless.6)
  vantrel_gzip(${PROJECT_SOURCE_DIR}/man/${page} ${PROJECT_BINARY_DIR}/man/${page}.gz)
endforeach()

vantrel_install(${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}/vantrel/data)
# The package's copyright file below carries the licence's text.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The package's layout, and below what only the package has: `cmake --install`
# leaves this component out, and cpack packages it alone.
vantrel_install(games share/games/vantrel/data COMPONENT debian EXCLUDE_FROM_ALL)

# The machine-readable copyright file Debian asks of every package, with the
# text of LICENSE below its title and copyright line (which the Files
# paragraph carries), in the format's indented lines.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^MIT License\n\nCopyright[^\n]*\n\n" "" licence "${licence}")
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " VANTREL_LICENCE_TEXT " ${licence}")
configure_file(${PROJECT_SOURCE_DIR}/dist/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
vantrel_gzip(${PROJECT_BINARY_DIR}/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/dist/lintian-overrides DESTINATION share/lintian/overrides RENAME vantrel
        COMPONENT debian EXCLUDE_FROM_ALL)

# `cpack -G DEB`: a package for Debian 12 that depends on the runtime packages
# the game loads (the SDL2 family, the Japanese font, the General MIDI soundfont).
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "The Vantrel developers")
set(CPACK_PACKAGE_CONTACT "${VANTREL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-player 2D action game with story scenes and missions")
# Lines of the extended description stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "Pick a difficulty and a character, fight beside an AI friend through
story scenes and missions, and race the clock for a ranking.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.36), libstdc++6 (>= 12), libsdl2-2.0-0 (>= 2.26), libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, fonts-ipafont-gothic, fluid-soundfont-gm")
set(CPACK_GENERATOR DEB)
# cpack packages what was built and never builds itself: the data target always
# runs, and a package test must not rewrite data/ under the tests reading it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)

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
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The licence goes beside the README once the repository has one.
foreach(licence LICENSE LICENSE.md LICENSE.txt COPYING)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${licence})
    install(FILES ${PROJECT_SOURCE_DIR}/${licence} DESTINATION ${CMAKE_INSTALL_DOCDIR})
  endif()
endforeach()

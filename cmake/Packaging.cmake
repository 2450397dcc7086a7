# Installing the game and its Debian package: `cmake --install build` and `cpack -G DEB` in build/
# (docs/packaging.md). The program, its content and the shipped database go to the standard places; the
# installed program finds them relative to itself, then under the prefix it was built for.
include(GNUInstallDirs)

set(INKBRAWL_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/inkbrawl)
foreach(t engine_content inkbrawl_game)
  target_compile_definitions(${t} PRIVATE INKBRAWL_INSTALL_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/inkbrawl")
endforeach()

install(TARGETS inkbrawl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${INKBRAWL_INSTALL_DATA_DIR}/content)
install(FILES ${CMAKE_BINARY_DIR}/data/Scripts/Database/database.bytes
        DESTINATION ${INKBRAWL_INSTALL_DATA_DIR}/data/Scripts/Database)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/inkbrawl.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/inkbrawl.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME inkbrawl)
set(CPACK_PACKAGE_VENDOR "Inkbrawl")
set(CPACK_PACKAGE_CONTACT "Inkbrawl developers <inkbrawl@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Draw a monster, rig it, arm it and brawl through waves of stick figures")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read at run time, so not found by the library scan: OpenGL and EGL (through libepoxy) and the fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libgl1, libegl1, fonts-dejavu-core, fonts-quicksand, fonts-comic-neue, fonts-materialdesignicons-webfont")
include(CPack)

# Installed into a temporary folder, the program runs from there: it checks the installed content (the validator
# names the folder it read) and plays into the game scene on the installed database.
if(INKBRAWL_TESTS)
  add_test(NAME packaging.installed_game_finds_its_content_and_database
    COMMAND sh ${PROJECT_SOURCE_DIR}/packaging/test_install.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR})
endif()

# Installation (cmake --install, also the Debian package's, see debian/), included by the
# top CMakeLists.txt. Everything here is made from the build's own files: the executables,
# the data files of the run directory, and the pages and pictures below; the copyright and
# the changelog are the package's own (debian/copyright, debian/changelog).
include(GNUInstallDirs)

set(TRIVANTA_HOMEPAGE "https://trivanta.org" CACHE STRING "the project's web address")

set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(METAINFO_NAME org.trivanta.trivanta.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/trivanta.metainfo.xml.in ${PACKAGING_OUT}/${METAINFO_NAME} @ONLY)

# Manual pages (English, and Spanish in man/es) and the changelog, compressed as Debian
# wants them (no name or time inside).
set(COMPRESSED)
foreach(page trivanta.6 trivanta-headless.1 man/es/trivanta.6 man/es/trivanta-headless.1)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${page}.in ${PACKAGING_OUT}/${page} @ONLY)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/debian/changelog ${PACKAGING_OUT}/changelog COPYONLY)
foreach(page trivanta.6 trivanta-headless.1 changelog man/es/trivanta.6 man/es/trivanta-headless.1)
  add_custom_command(OUTPUT ${PACKAGING_OUT}/${page}.gz
    COMMAND gzip -9nkf ${PACKAGING_OUT}/${page}
    DEPENDS ${PACKAGING_OUT}/${page})
  list(APPEND COMPRESSED ${PACKAGING_OUT}/${page}.gz)
endforeach()

# The figure's picture at the icon theme's sizes.
set(ICON_SIZES 16 22 24 32 48 64 128 256)
add_executable(desktop_icons ${CMAKE_SOURCE_DIR}/assets/desktop_icons.cpp)
target_link_libraries(desktop_icons PRIVATE trivanta_services PNG::PNG)
set(ICON_THEME ${PACKAGING_OUT}/icons/hicolor)
set(ICON_FILES)
foreach(size ${ICON_SIZES})
  list(APPEND ICON_FILES ${ICON_THEME}/${size}x${size}/apps/trivanta.png)
endforeach()
add_custom_command(OUTPUT ${ICON_FILES}
  COMMAND desktop_icons ${RUN_DIR}/poke9-3.icc ${ICON_THEME} ${ICON_SIZES}
  DEPENDS desktop_icons data_files ${RUN_DIR}/poke9-3.icc)
# And the web page's: its favicon, the manifest's icons and its maskable icon.
set(WEB_ICON_FILES ${PACKAGING_OUT}/icons/web/32x32/apps/trivanta.png
  ${PACKAGING_OUT}/icons/web/192x192/apps/trivanta.png
  ${PACKAGING_OUT}/icons/web/512x512/apps/trivanta.png
  ${PACKAGING_OUT}/icons/web-maskable/512x512/apps/trivanta.png)
add_custom_command(OUTPUT ${WEB_ICON_FILES}
  COMMAND desktop_icons ${RUN_DIR}/poke9-3.icc ${PACKAGING_OUT}/icons/web 32 192 512
  COMMAND desktop_icons --maskable ${RUN_DIR}/poke9-3.icc ${PACKAGING_OUT}/icons/web-maskable 512
  DEPENDS desktop_icons data_files ${RUN_DIR}/poke9-3.icc)
add_custom_target(packaging_files ALL DEPENDS ${COMPRESSED} ${ICON_FILES} ${WEB_ICON_FILES})

# The program for children goes where a system keeps its games and children's programs,
# with its page in section 6; the harness, a tool for teachers and tests, into bin.
# Both find the pictures in ../share/trivanta beside them.
set(TRIVANTA_INSTALL_GAMESDIR games CACHE PATH "where trivanta is installed, under the prefix")
install(TARGETS trivanta RUNTIME DESTINATION ${TRIVANTA_INSTALL_GAMESDIR})
install(TARGETS trivanta-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (`cmake --install --strip`, cpack) also drops the compiler's notes.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(command ${TRIVANTA_INSTALL_GAMESDIR}/trivanta ${CMAKE_INSTALL_BINDIR}/trivanta-headless)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${command}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
set(INSTALLED_DATA)
foreach(name ${DATA_FILE_NAMES})  # from assets/data_files.cmake
  list(APPEND INSTALLED_DATA ${RUN_DIR}/${name})
endforeach()
install(FILES ${INSTALLED_DATA} DESTINATION ${CMAKE_INSTALL_DATADIR}/trivanta)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/trivanta.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${ICON_THEME} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PACKAGING_OUT}/${METAINFO_NAME} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(lang "" man/es/)
  string(REPLACE man/ "" lang_dir "${lang}")
  install(FILES ${PACKAGING_OUT}/${lang}trivanta.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${lang_dir}man6)
  install(FILES ${PACKAGING_OUT}/${lang}trivanta-headless.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/${lang_dir}man1)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright ${PACKAGING_OUT}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})


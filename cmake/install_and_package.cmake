# Where an install puts ORREL, and the packages CPack makes from the package build (the
# release build linked as usual; the release preset itself links the program statically).
#
#   cmake --install build/release --prefix P    P/bin/orrel, P/share/man/man1/orrel.1, the
#                                               export's schema P/share/orrel/, the sample game
#                                               P/share/orrel/sample/ and the bash completion
#                                               P/share/bash-completion/completions/orrel
#   cd build/package && cpack                   .deb and .tar.gz (Linux), .zip (Windows)
#
# The install is made of components: "program" and "manual" form the plain install and the
# archives; "debian" holds the files only the .deb carries (the manual compressed, copyright,
# changelog) and stays out of a plain install. packaging/cpack_per_generator.cmake picks the
# components for each package.
include(GNUInstallDirs)

# Where the sample game lands, as the manual's examples show it: the page the build makes
# (for the .deb and the text manual) names the configured prefix.
set(ORREL_SAMPLE_INSTALL_DIR ${CMAKE_INSTALL_FULL_DATADIR}/orrel/sample)
set(ORREL_MANUAL_PAGE ${PROJECT_BINARY_DIR}/orrel.1)
configure_file(${PROJECT_SOURCE_DIR}/doc/orrel.1.in ${ORREL_MANUAL_PAGE} @ONLY)

install(TARGETS orrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
# The schema of the --json export, for the programs that read it.
install(FILES ${PROJECT_SOURCE_DIR}/schema/orrel-export.schema.json
        DESTINATION ${CMAKE_INSTALL_DATADIR}/orrel COMPONENT program)
# The installed page is written anew at install time, under the prefix the install is given
# (`cmake --install ... --prefix P`), so that its examples name the sample where it now lies.
set(ORREL_INSTALLED_MANUAL_PAGE ${PROJECT_BINARY_DIR}/installed/orrel.1)
install(
  CODE "set(ORREL_VERSION_TEXT \"${ORREL_VERSION_TEXT}\")
        set(ORREL_SAMPLE_INSTALL_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/orrel/sample\")
        configure_file(\"${PROJECT_SOURCE_DIR}/doc/orrel.1.in\" \"${ORREL_INSTALLED_MANUAL_PAGE}\" @ONLY)"
  COMPONENT manual)
install(FILES ${ORREL_INSTALLED_MANUAL_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT manual)

# The sample game's six files, to try the program on after installing it: made by the sample
# tool at build time (on the day of the build, or the day SOURCE_DATE_EPOCH names, which makes
# the files the same from one build to the next). A cross build runs its sample tool through
# the emulator it names (wine for the Windows build), and without one has no sample.
if(NOT CMAKE_CROSSCOMPILING OR CMAKE_CROSSCOMPILING_EMULATOR)
  set(ORREL_SAMPLE_DIR ${PROJECT_BINARY_DIR}/sample-game)
  add_custom_command(
    OUTPUT ${ORREL_SAMPLE_DIR}/KVDATA.DAT
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ORREL_SAMPLE_DIR}
    COMMAND orrel_make_sample ${ORREL_SAMPLE_DIR}
    DEPENDS orrel_make_sample
    VERBATIM)
  add_custom_target(orrel_sample_game ALL DEPENDS ${ORREL_SAMPLE_DIR}/KVDATA.DAT)
  install(DIRECTORY ${ORREL_SAMPLE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orrel/sample
          COMPONENT program)
endif()

if(WIN32)
  # Windows has no man: the archive carries the README and the manual rendered as plain text.
  find_program(ORREL_GROFF groff)
  if(ORREL_GROFF)
    set(ORREL_MANUAL_TEXT ${PROJECT_BINARY_DIR}/orrel.txt)
    add_custom_command(
      OUTPUT ${ORREL_MANUAL_TEXT}
      COMMAND ${ORREL_GROFF} -man -Tascii -P-cbou ${ORREL_MANUAL_PAGE} > ${ORREL_MANUAL_TEXT}
      DEPENDS ${ORREL_MANUAL_PAGE}
      VERBATIM)
    add_custom_target(orrel_manual_text ALL DEPENDS ${ORREL_MANUAL_TEXT})
    install(FILES ${ORREL_MANUAL_TEXT} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT manual)
  else()
    message(WARNING "groff not found: the Windows package carries no text manual")
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
          COMPONENT manual)
  # The README's links and pictures lead into doc/: its pages and pictures go beside it.
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/doc/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/doc
          COMPONENT manual FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
elseif(UNIX)
  # Bash completion, where bash-completion looks for it on first use of the command.
  install(FILES ${PROJECT_SOURCE_DIR}/completion/orrel.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME orrel
          COMPONENT program)
  # Debian wants manual pages and changelogs gzip-compressed, without a time stamp (-n) so that
  # the package is the same from one build to the next.
  # The newest changelog entry names the version being packaged.
  file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog ORREL_CHANGELOG_TOP LIMIT_COUNT 1)
  if(NOT ORREL_CHANGELOG_TOP MATCHES "^orrel \\(${ORREL_VERSION_TEXT}\\) ")
    message(FATAL_ERROR "packaging/changelog needs an entry for version ${ORREL_VERSION_TEXT}")
  endif()
  find_program(ORREL_GZIP gzip)
  if(ORREL_GZIP)
    set(ORREL_DEB_DIR ${PROJECT_BINARY_DIR}/deb)
    add_custom_command(
      OUTPUT ${ORREL_DEB_DIR}/orrel.1.gz ${ORREL_DEB_DIR}/changelog.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ORREL_DEB_DIR}
      COMMAND ${ORREL_GZIP} -9nc ${ORREL_MANUAL_PAGE} > ${ORREL_DEB_DIR}/orrel.1.gz
      COMMAND ${ORREL_GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog >
              ${ORREL_DEB_DIR}/changelog.gz
      DEPENDS ${ORREL_MANUAL_PAGE} ${PROJECT_SOURCE_DIR}/packaging/changelog
      VERBATIM)
    add_custom_target(orrel_deb_files ALL DEPENDS ${ORREL_DEB_DIR}/orrel.1.gz
                                                  ${ORREL_DEB_DIR}/changelog.gz)
    install(FILES ${ORREL_DEB_DIR}/orrel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
            COMPONENT debian EXCLUDE_FROM_ALL)
    install(FILES ${ORREL_DEB_DIR}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
            DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
  endif()
endif()

set(CPACK_PACKAGE_NAME orrel)
# The packages carry the version the program prints (1.00, not the project's 1.0).
set(CPACK_PACKAGE_VERSION ${ORREL_VERSION_TEXT})
set(CPACK_PACKAGE_VENDOR "ORREL developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "capture of a Kelvaro trader's screens from the game files")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/cpack_per_generator.cmake)
set(ORREL_PACKAGE_MAINTAINER "ORREL developers <orrel@example.org>"
    CACHE STRING "The Maintainer field of the .deb")
set(CPACK_PACKAGE_CONTACT "${ORREL_PACKAGE_MAINTAINER}")
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORREL_PACKAGE_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_PACKAGE_DESCRIPTION
      "ORREL reads the six data files of Kelvaro, a text-terminal space-trading game,
without changing them, finds one trader by name and writes a capture file: the
exact bytes of the game's status screen, its scans of deployed fighters and
mines and its ship's computer listings, as a terminal program would have
captured them.")
endif()
# The components each package holds, seen by packaging/cpack_per_generator.cmake.
set(CPACK_ORREL_BINARY_DIR ${PROJECT_BINARY_DIR})
set(CPACK_ORREL_PROJECT ${PROJECT_NAME})
include(CPack)

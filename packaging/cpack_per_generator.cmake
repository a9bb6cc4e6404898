# Read by cpack once for each package it makes: the .deb takes the program and the files made
# for Debian (the manual compressed, the copyright and the changelog); every archive takes the
# plain install, the program and the manual.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_INSTALL_CMAKE_PROJECTS
      "${CPACK_ORREL_BINARY_DIR};${CPACK_ORREL_PROJECT};program;/"
      "${CPACK_ORREL_BINARY_DIR};${CPACK_ORREL_PROJECT};debian;/")
else()
  set(CPACK_INSTALL_CMAKE_PROJECTS
      "${CPACK_ORREL_BINARY_DIR};${CPACK_ORREL_PROJECT};program;/"
      "${CPACK_ORREL_BINARY_DIR};${CPACK_ORREL_PROJECT};manual;/")
endif()

# Answers find_package(Boost) for a cross build: the map needs only headers of the Boost Graph
# Library, the same for every target, so the build machine's copy serves. Its include directory
# is the build machine's /usr/include, whose C headers must never reach the cross compiler, so
# the build tree gets a directory holding only a link to the boost/ folder, and only that
# directory goes on the include path.
find_path(ORREL_BOOST_INCLUDE_DIR boost/graph/fruchterman_reingold.hpp
          PATHS /usr/include /usr/local/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT ORREL_BOOST_INCLUDE_DIR)
  message(FATAL_ERROR "boost/graph not found on the build machine (Debian: libboost-graph-dev)")
endif()
set(ORREL_BOOST_LINK_DIR "${PROJECT_BINARY_DIR}/boost-headers/include")
file(MAKE_DIRECTORY "${ORREL_BOOST_LINK_DIR}")
file(CREATE_LINK "${ORREL_BOOST_INCLUDE_DIR}/boost" "${ORREL_BOOST_LINK_DIR}/boost" SYMBOLIC)
add_library(Boost::headers INTERFACE IMPORTED)
target_include_directories(Boost::headers SYSTEM INTERFACE "${ORREL_BOOST_LINK_DIR}")

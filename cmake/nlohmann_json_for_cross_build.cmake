# Answers find_package(nlohmann_json) for a cross build. The library is headers alone and the
# same for every target, so the build machine's copy serves; but its include directory is the
# build machine's /usr/include, whose C headers must never reach the cross compiler. The
# library's own headers are therefore copied into the build tree and only that copy is put on
# the include path.
find_path(ORREL_NLOHMANN_JSON_INCLUDE_DIR nlohmann/json.hpp
          PATHS /usr/include /usr/local/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT ORREL_NLOHMANN_JSON_INCLUDE_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp not found on the build machine (Debian: nlohmann-json3-dev)")
endif()
set(ORREL_NLOHMANN_JSON_COPY "${PROJECT_BINARY_DIR}/nlohmann-json/include")
file(COPY "${ORREL_NLOHMANN_JSON_INCLUDE_DIR}/nlohmann" DESTINATION "${ORREL_NLOHMANN_JSON_COPY}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${ORREL_NLOHMANN_JSON_COPY}")

# Answers the project's find_package calls in a cross build, whose target has no prebuilt
# packages of its own: every cross toolchain file puts this file in
# CMAKE_PROJECT_TOP_LEVEL_INCLUDES. The project itself finds its dependencies as any build does.
#
# GoogleTest is built from its sources (Debian's googletest package installs them in
# /usr/src/googletest) with the cross compiler.
#
# A header-only library is the same for every target, so the build machine's copy serves. Its
# include directory there is the build machine's /usr/include, though, whose C headers must
# never reach the cross compiler: the build tree gets a directory of its own for the library,
# holding only a link to the library's folder (nlohmann/), and only that directory goes
# on the include path. A new library is one line below: the package name find_package uses, the
# header that marks its include directory, its folder there, the Debian package that installs
# it, and the targets it provides (headers only: a library to link has to be built for the
# target, as GoogleTest is).
set(ORREL_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources to build")

set(ORREL_HEADER_ONLY_PACKAGES "")
# orrel_header_only_package(NAME HEADER FOLDER DEBIAN_PACKAGE TARGET...)
macro(orrel_header_only_package name header folder debian)
  list(APPEND ORREL_HEADER_ONLY_PACKAGES ${name})
  set(ORREL_HEADER_ONLY_${name}_HEADER ${header})
  set(ORREL_HEADER_ONLY_${name}_FOLDER ${folder})
  set(ORREL_HEADER_ONLY_${name}_DEBIAN ${debian})
  set(ORREL_HEADER_ONLY_${name}_TARGETS ${ARGN})
endmacro()

orrel_header_only_package(nlohmann_json nlohmann/json.hpp nlohmann nlohmann-json3-dev
                          nlohmann_json::nlohmann_json)

function(orrel_provide_header_only name)
  set(header ${ORREL_HEADER_ONLY_${name}_HEADER})
  find_path(ORREL_${name}_BUILD_MACHINE_INCLUDE_DIR ${header}
            PATHS /usr/include /usr/local/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  set(found ${ORREL_${name}_BUILD_MACHINE_INCLUDE_DIR})
  if(NOT found)
    message(FATAL_ERROR
            "${header} not found on the build machine (Debian: ${ORREL_HEADER_ONLY_${name}_DEBIAN})")
  endif()
  set(folder ${ORREL_HEADER_ONLY_${name}_FOLDER})
  set(include "${CMAKE_BINARY_DIR}/build-machine-headers/${name}/include")
  file(MAKE_DIRECTORY "${include}")
  file(CREATE_LINK "${found}/${folder}" "${include}/${folder}" SYMBOLIC)
  foreach(target ${ORREL_HEADER_ONLY_${name}_TARGETS})
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${target} SYSTEM INTERFACE "${include}")
  endforeach()
endfunction()

macro(orrel_provide_dependency method name)
  if("${name}" STREQUAL "GTest")
    if(NOT TARGET GTest::gtest)
      set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
      set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
      set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
      add_subdirectory("${ORREL_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL
                       SYSTEM)
      # GoogleTest is not ours: its warnings are not errors.
      foreach(target gtest gtest_main)
        get_target_property(options ${target} COMPILE_OPTIONS)
        if(options)
          list(REMOVE_ITEM options -Werror)
          set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${options}")
        endif()
      endforeach()
    endif()
    set(GTest_FOUND TRUE)
  elseif("${name}" IN_LIST ORREL_HEADER_ONLY_PACKAGES)
    list(GET ORREL_HEADER_ONLY_${name}_TARGETS 0 orrel_first_target)
    if(NOT TARGET ${orrel_first_target})
      orrel_provide_header_only(${name})
    endif()
    set(${name}_FOUND TRUE)
  endif()
endmacro()

cmake_language(SET_DEPENDENCY_PROVIDER orrel_provide_dependency SUPPORTED_METHODS FIND_PACKAGE)

# Answers the project's find_package(GTest) by building GoogleTest from its sources (Debian's
# googletest package installs them in /usr/src/googletest), for a toolchain that has no
# prebuilt GoogleTest of its own, such as a cross compiler.
set(ORREL_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources to build")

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
  endif()
endmacro()

cmake_language(SET_DEPENDENCY_PROVIDER orrel_provide_dependency SUPPORTED_METHODS FIND_PACKAGE)

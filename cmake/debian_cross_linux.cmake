# The common part of the Linux cross builds, for one of Debian's cross compilers
# (g++-TRIPLET): the including toolchain file names the processor and the triplet. The program
# is linked statically, so it runs on any Linux of that processor and, here, under qemu-user;
# ctest and test discovery start every test program through qemu-PROCESSOR.
#   set(CMAKE_SYSTEM_PROCESSOR aarch64)
#   set(ORREL_CROSS_TRIPLET aarch64-linux-gnu)
#   include(${CMAKE_CURRENT_LIST_DIR}/debian_cross_linux.cmake)
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${ORREL_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ORREL_CROSS_TRIPLET}-g++)

# The target's headers and libraries are those of the cross compiler (libc6-dev-ARCH-cross),
# never the build machine's; programs (python3, groff, faketime) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${ORREL_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes go into every executable: qemu-user then needs no library directory
# of the target's, and the tests' programs are the very ones that ship.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# qemu-user's own qemu-PROCESSOR, linked dynamically: it answers the emulated program's clock
# calls through the build machine's C library, so the tests can freeze that clock from outside
# with faketime (qemu-user-static's programs cannot be reached so).
find_program(ORREL_QEMU_USER qemu-${CMAKE_SYSTEM_PROCESSOR})
if(ORREL_QEMU_USER)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${ORREL_QEMU_USER}")
endif()

# GoogleTest is built from its sources with this same compiler; header-only libraries come
# from the build machine.
list(APPEND CMAKE_PROJECT_TOP_LEVEL_INCLUDES "${CMAKE_CURRENT_LIST_DIR}/cross_build_dependencies.cmake")

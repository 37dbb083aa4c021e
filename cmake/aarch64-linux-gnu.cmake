# Building for arm64 (aarch64) on an x86-64 Debian machine: Debian's cross
# compiler, the target's libraries from the arm64 packages installed beside the
# machine's own (multiarch: /usr/lib/aarch64-linux-gnu), header-only libraries
# from the machine's /usr/include, and every test program run under qemu-user
# (scripts/cross-arm64 installs them all).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The target's own libraries only; the machine's programs (the compilers'
# helpers, the test tools).
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Each test, and the tests' discovery (gtest_discover_tests runs the programs
# through this too), with the loader and libraries of the arm64 packages
# (libc6:arm64, libstdc++6:arm64). Not the cross compiler's copy of the C
# library (qemu-aarch64 -L /usr/aarch64-linux-gnu): under it a forked child
# spins before it can exec, and the tests start programs.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

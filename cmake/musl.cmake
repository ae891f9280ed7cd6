# Builds static Linux programs against musl, from Debian's musl-tools and the
# system GCC: musl-gcc's specs put musl's headers, start files and libc in
# place of glibc's.
#
# The C++ code needs libstdc++'s headers only (no iostreams, no exceptions
# thrown, nothing from libstdc++.so), so it takes them from the system GCC
# and links no C++ library at all. Those headers were
# configured for glibc: their os_defines.h tests the glibc version with
# __GLIBC_PREREQ, which musl does not define. musl_glibc_prereq.h, included
# first in every C++ unit, answers "no glibc" (0) to every such test, so the
# headers take their generic POSIX paths. No header is copied or patched.

set(musl_specs /usr/lib/x86_64-linux-musl/musl-gcc.specs)
if(NOT EXISTS ${musl_specs})
  message(FATAL_ERROR "musl-gcc's specs not found: install musl-tools")
endif()
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
execute_process(COMMAND g++ -dumpversion
                OUTPUT_VARIABLE gcc_major OUTPUT_STRIP_TRAILING_WHITESPACE)
set(CMAKE_C_FLAGS_INIT "-specs=${musl_specs}")
set(CMAKE_CXX_FLAGS_INIT "-specs=${musl_specs} \
-isystem /usr/include/c++/${gcc_major} \
-isystem /usr/include/x86_64-linux-gnu/c++/${gcc_major} \
-include ${CMAKE_CURRENT_LIST_DIR}/musl_glibc_prereq.h")
# The specs come with the compile flags, which CMake passes to the link too.
# One read-only segment with the code in it, as binutils made it before
# 2.31, instead of three: fewer mappings and page faults at every start, for
# a program whose run is little else.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,-z,noseparate-code")
# C++ programs are linked by the C driver, which adds no C++ library (GCC 12
# has no -nostdlib++).
set(CMAKE_CXX_LINK_EXECUTABLE
    "gcc <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
set(NUMEROLOGY_MUSL ON)

# Builds WebAssembly for the page with Debian's clang-14 and wasm-ld-14:
# wasm32-wasi, against wasi-libc and libc++ for wasm32 (lld-14, wasi-libc,
# libc++-14-dev-wasm32, libc++abi-14-dev-wasm32, libclang-rt-14-dev-wasm32).
# wasi-libc lays its headers and libraries out under /usr as clang expects
# of a sysroot: include/wasm32-wasi and lib/wasm32-wasi.
#
# What is built is a reactor module for a browser: no WASI call is made, so
# the module imports nothing (web/make_page.py refuses one that does).

set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(wasi_target wasm32-wasi)

find_program(wasi_clang NAMES clang-14 REQUIRED)
find_program(wasi_clangxx NAMES clang++-14 REQUIRED)
set(CMAKE_C_COMPILER ${wasi_clang})
set(CMAKE_CXX_COMPILER ${wasi_clangxx})
set(CMAKE_C_COMPILER_TARGET ${wasi_target})
set(CMAKE_CXX_COMPILER_TARGET ${wasi_target})
set(CMAKE_SYSROOT /usr)
if(NOT EXISTS /usr/lib/wasm32-wasi/libc.a)
  message(FATAL_ERROR "wasi-libc not found: install wasi-libc and lld-14")
endif()

# clang looks for wasm-ld by its plain name; Debian's lld-14 names it
# wasm-ld-14. For WebAssembly clang-14 takes the linker's path from
# -fuse-ld only.
find_program(wasi_linker NAMES wasm-ld-14 REQUIRED)
set(CMAKE_C_FLAGS_INIT "-fno-exceptions")
# libc++ for wasm32 alone: clang also searches the sysroot's include/c++/v1,
# where Debian's libc++-14-dev for the build machine, when installed, puts
# its headers, and wasm32's <wchar.h> would then include the build
# machine's.
set(CMAKE_CXX_FLAGS_INIT
    "-fno-exceptions -nostdinc++ -isystem /usr/include/wasm32-wasi/c++/v1")
# The link is given the compile flags as well, -nostdinc++ among them.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-fuse-ld=${wasi_linker} -Wno-unused-command-line-argument")

# A test program of CMake's own is no reactor: check the compiler with a
# library.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Nothing of the build machine is looked for in the sysroot but the
# libraries and headers.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Builds WebAssembly for the page with Debian's clang-14 and wasm-ld-14:
# wasm32-wasi, against wasi-libc and libc++ for wasm32 (lld-14, wasi-libc,
# libc++-14-dev-wasm32, libc++abi-14-dev-wasm32, libclang-rt-14-dev-wasm32).
# The WebAssembly sysroot's own folders are named one by one: with /usr as
# the sysroot, clang would search /usr/include/c++/v1 too, and where the
# native libc++ (libc++-14-dev) is installed its headers would stand between
# libc++ for wasm32 and wasi-libc's, and the build fail.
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
set(wasi_include /usr/include/wasm32-wasi)
set(wasi_lib /usr/lib/wasm32-wasi)
if(NOT EXISTS ${wasi_lib}/libc.a)
  message(FATAL_ERROR "wasi-libc not found: install wasi-libc and lld-14")
endif()
if(NOT EXISTS ${wasi_include}/c++/v1/string_view)
  message(FATAL_ERROR "libc++ for wasm32 not found: install libc++-14-dev-wasm32")
endif()
# libc++ first, then clang's own headers, then the C library's, which
# libc++'s headers reach by #include_next.
set(wasi_compile_flags
    "-nostdinc++ -nostdlibinc -isystem ${wasi_include}/c++/v1 -idirafter ${wasi_include}")

# clang looks for wasm-ld by its plain name; Debian's lld-14 names it
# wasm-ld-14. For WebAssembly clang-14 takes the linker's path from
# -fuse-ld only. -B finds the start file (crt1-reactor.o), -L the libraries.
find_program(wasi_linker NAMES wasm-ld-14 REQUIRED)
set(CMAKE_C_FLAGS_INIT "-fno-exceptions ${wasi_compile_flags}")
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions ${wasi_compile_flags}")
# The link is given the compile flags too, where the include folders mean
# nothing: clang is told not to warn of them there.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=${wasi_linker} -B${wasi_lib} \
-L${wasi_lib} -Wno-unused-command-line-argument")

# A test program of CMake's own is no reactor: check the compiler with a
# library.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Nothing of the build machine is looked for: libraries and headers only in
# the WebAssembly folders.
set(CMAKE_FIND_ROOT_PATH ${wasi_lib} ${wasi_include})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

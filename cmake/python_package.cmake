# The Python package numerology (the distribution numerology-reading) as the
# build makes it, in python/numerology under the build folder: its Python
# files and its extension module over the static library, what the tests
# import and python3-numerology installs; and the target python_wheel, the
# wheel made by setuptools from the library just built (in dist/).
set(NUMEROLOGY_PYTHON_PACKAGE ${PROJECT_BINARY_DIR}/python/numerology)
foreach(file __init__.py _numerology.pyi py.typed)
  configure_file(python/numerology/${file} ${NUMEROLOGY_PYTHON_PACKAGE}/${file}
                 COPYONLY)
endforeach()

# Debian's Python and its headers (python3-dev); the module is abi3, so any
# Python from 3.9 serves. Not under the sanitizers, which Python lacks.
set(NUMEROLOGY_PYTHON /usr/bin/python3)
set(python_include "")
if(EXISTS ${NUMEROLOGY_PYTHON} AND NOT NUMEROLOGY_SANITIZE AND NOT NUMEROLOGY_FUZZERS
   AND NOT CMAKE_CROSSCOMPILING)
  execute_process(
    COMMAND ${NUMEROLOGY_PYTHON} -c
            "import sysconfig; print(sysconfig.get_paths()['include'])"
    OUTPUT_VARIABLE python_include OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
endif()
if(python_include AND EXISTS ${python_include}/Python.h)
  set(NUMEROLOGY_PYTHON_MODULE ON)
  add_library(numerology_python MODULE python/numerology/_numerology.c)
  target_include_directories(numerology_python SYSTEM PRIVATE
                             ${python_include})
  target_link_libraries(numerology_python PRIVATE numerology_static)
  # CPython's type slots are void pointers to functions: not ISO C, so no
  # -Wpedantic here.
  target_compile_options(numerology_python PRIVATE -Wall -Wextra)
  # Only PyInit__numerology is seen: the library's names stay inside.
  target_link_options(numerology_python PRIVATE -Wl,--exclude-libs,ALL
                      -Wl,--as-needed)
  set_target_properties(numerology_python PROPERTIES
    PREFIX "" OUTPUT_NAME _numerology SUFFIX .abi3.so
    C_VISIBILITY_PRESET hidden
    LIBRARY_OUTPUT_DIRECTORY ${NUMEROLOGY_PYTHON_PACKAGE})

  # The wheel, from a copy of python/ so that the source stays clean.
  set(wheel_source ${PROJECT_BINARY_DIR}/wheel-source)
  set(NUMEROLOGY_WHEEL_DIR ${PROJECT_BINARY_DIR}/dist)
  add_custom_target(python_wheel
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${wheel_source} ${NUMEROLOGY_WHEEL_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${wheel_source}/python/numerology
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            ${PROJECT_SOURCE_DIR}/python/numerology/__init__.py
            ${PROJECT_SOURCE_DIR}/python/numerology/_numerology.c
            ${PROJECT_SOURCE_DIR}/python/numerology/_numerology.pyi
            ${PROJECT_SOURCE_DIR}/python/numerology/py.typed
            ${wheel_source}/python/numerology
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            ${PROJECT_SOURCE_DIR}/python/pyproject.toml
            ${PROJECT_SOURCE_DIR}/python/setup.py
            ${PROJECT_SOURCE_DIR}/python/README.md
            ${PROJECT_SOURCE_DIR}/LICENSE ${wheel_source}/python
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            ${PROJECT_SOURCE_DIR}/CMakeLists.txt ${wheel_source}
    COMMAND ${CMAKE_COMMAND} -E env
            NUMEROLOGY_LIBRARY=$<TARGET_FILE:numerology_static>
            "NUMEROLOGY_INCLUDE=${PROJECT_SOURCE_DIR}/library:${PROJECT_BINARY_DIR}/include"
            ${NUMEROLOGY_PYTHON} -m pip wheel --no-build-isolation --no-deps
            --no-index --no-cache-dir --quiet --wheel-dir ${NUMEROLOGY_WHEEL_DIR}
            ${wheel_source}/python
    DEPENDS numerology_static
    COMMENT "The Python wheel, in ${NUMEROLOGY_WHEEL_DIR}"
    VERBATIM)
endif()

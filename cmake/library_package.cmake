# Four Debian packages, one per component: numerology (the programs, which
# link the library statically), libnumerology1 (the shared library),
# libnumerology-dev (what building against it needs) and python3-numerology
# (the Python package over the shared library).
foreach(package libnumerology1:library libnumerology-dev:development
        python3-numerology:python)
  string(REPLACE ":" ";" package "${package}")
  list(GET package 0 name)
  list(GET package 1 component)
  install(FILES ${PROJECT_BINARY_DIR}/copyright ${changelog}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${name}
          COMPONENT ${component})
endforeach()

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs library development python)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME numerology)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libnumerology${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libnumerology-dev)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "libnumerology${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION})")

# The Python package: its module and its extension (abi3, the library
# linked statically) where Debian puts modules that serve every version of
# its python3, and its .dist-info, so that importlib.metadata and pip see
# the distribution numerology-reading, as Debian's own Python packages do.
# No byte code, which Python makes.
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-numerology)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3:any (>= 3.9)")
set(python_site lib/python3/dist-packages)
install(FILES ${NUMEROLOGY_PYTHON_PACKAGE}/__init__.py
              ${NUMEROLOGY_PYTHON_PACKAGE}/_numerology.pyi
              ${NUMEROLOGY_PYTHON_PACKAGE}/py.typed
        DESTINATION ${python_site}/numerology COMPONENT python)
install(TARGETS numerology_python
        LIBRARY DESTINATION ${python_site}/numerology COMPONENT python)
set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${python_site}/numerology/$<TARGET_FILE_NAME:numerology_python>")
install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded
  --remove-section=.comment --remove-section=.note \"${installed}\"
  COMMAND_ERROR_IS_FATAL ANY)" COMPONENT python)
# The metadata of python/pyproject.toml, in the core metadata's form.
file(READ ${PROJECT_SOURCE_DIR}/python/pyproject.toml pyproject)
foreach(field name description requires-python)
  string(REGEX MATCH "\n${field} = \"([^\"]*)\"" found "${pyproject}")
  string(REPLACE "-" "_" variable "python_${field}")
  set(${variable} "${CMAKE_MATCH_1}")
endforeach()
string(REGEX MATCH "\nclassifiers = \\[([^]]*)\\]" found "${pyproject}")
string(REGEX MATCHALL "\"[^\"]*\"" classifiers "${CMAKE_MATCH_1}")
set(python_classifiers "")
foreach(classifier ${classifiers})
  string(REPLACE "\"" "" classifier "${classifier}")
  string(APPEND python_classifiers "Classifier: ${classifier}\n")
endforeach()
file(READ ${PROJECT_SOURCE_DIR}/python/README.md python_readme)
string(REPLACE "-" "_" python_dist_name "${python_name}")
set(python_dist_info ${PROJECT_BINARY_DIR}/python/${python_dist_name}-${PROJECT_VERSION}.dist-info)
configure_file(cmake/python_metadata.in ${python_dist_info}/METADATA @ONLY)
file(WRITE ${python_dist_info}/INSTALLER "debian\n")
install(DIRECTORY ${python_dist_info} DESTINATION ${python_site}
        COMPONENT python)

# Each package has a summary of its own: none is shared.
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION
    "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")
unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
set(library_description "\
The numerology library gives other programs the numbers that the numerology\n\
programs print: the Chaldean and Pythagorean numbers of a name and its\n\
planet, a person's profile from the name and the birth date, and the text of\n\
numerology-profile's report and JSON object, through a C interface and a\n\
header-only C++ interface over it.")
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION
    "numerology library: Chaldean and Pythagorean numbers of a name\n${library_description}")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION
    "numerology library for Python 3\n${library_description}\n\
This package holds the Python 3 module numerology (the distribution\n\
numerology-reading), typed, with the library inside its extension module.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
    "numerology library: headers and static library\n${library_description}\n\
This package holds the headers, the static library, and the files for\n\
CMake's find_package and for pkg-config.")

# dpkg's ldconfig trigger, not a maintainer script that runs ldconfig (which
# CPack writes when it looks at the shared library itself): so the library's
# shlibs file and its Depends are written here and by package_time.cmake.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SHLIBDEPS OFF)
file(WRITE ${PROJECT_BINARY_DIR}/library-control/shlibs
     "libnumerology ${PROJECT_VERSION_MAJOR} libnumerology${PROJECT_VERSION_MAJOR} (>= ${PROJECT_VERSION})\n")
file(WRITE ${PROJECT_BINARY_DIR}/library-control/triggers
     "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
    ${PROJECT_BINARY_DIR}/library-control/shlibs
    ${PROJECT_BINARY_DIR}/library-control/triggers)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_NUMEROLOGY_SHARED_LIBRARY
    ${PROJECT_BINARY_DIR}/libnumerology.so.${PROJECT_VERSION})

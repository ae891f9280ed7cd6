# Three Debian packages, one per component: numerology (the programs, which
# link the library statically), libnumerology1 (the shared library) and
# libnumerology-dev (what building against it needs).
foreach(package libnumerology1:library libnumerology-dev:development)
  string(REPLACE ":" ";" package "${package}")
  list(GET package 0 name)
  list(GET package 1 component)
  install(FILES ${PROJECT_BINARY_DIR}/copyright ${changelog}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${name}
          COMPONENT ${component})
endforeach()

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs library development)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME numerology)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libnumerology${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libnumerology-dev)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "libnumerology${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION})")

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

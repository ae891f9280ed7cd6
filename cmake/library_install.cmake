# Installs the library for other programs: the shared library (component
# `library`), and the headers, the static library, the link to the shared
# one, the CMake package and the pkg-config file (component `development`).
# The CMake files name every path relative to their own place, so that an
# install, or an unpacked package, works from any prefix.
include(CMakePackageConfigHelpers)

set(numerology_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/numerology)

install(TARGETS numerology_shared EXPORT numerology-targets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    COMPONENT library NAMELINK_COMPONENT development)
install(TARGETS numerology_static EXPORT numerology-targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(FILES library/numerology/numerology.h
              library/numerology/numerology.hpp
              library/numerology/numerology_export.h
              ${PROJECT_BINARY_DIR}/include/numerology/numerology_version.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/numerology
        COMPONENT development)

# Stripped as Debian's dh_strip strips: the shared library of what it does
# not need to link, the archive of its debugging sections; neither keeps the
# compiler's notes.
set(installed_library "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}")
install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded
  --remove-section=.comment --remove-section=.note
  \"${installed_library}/libnumerology.so.${PROJECT_VERSION}\"
  COMMAND_ERROR_IS_FATAL ANY)" COMPONENT library)
install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --strip-debug
  --remove-section=.comment --remove-section=.note
  --enable-deterministic-archives \"${installed_library}/libnumerology.a\"
  COMMAND_ERROR_IS_FATAL ANY)" COMPONENT development)

# find_package(numerology 1 CONFIG): numerology::numerology is the shared
# library, numerology::numerology_static the static one; any 1.x will do.
install(EXPORT numerology-targets NAMESPACE numerology::
        DESTINATION ${numerology_cmake_dir} COMPONENT development)
configure_package_config_file(cmake/numerology-config.cmake.in
  ${PROJECT_BINARY_DIR}/numerology-config.cmake
  INSTALL_DESTINATION ${numerology_cmake_dir})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/numerology-config-version.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/numerology-config.cmake
              ${PROJECT_BINARY_DIR}/numerology-config-version.cmake
        DESTINATION ${numerology_cmake_dir} COMPONENT development)

# pkg-config: the prefix is the one installed to (cmake --install --prefix,
# or /usr for the packages), written at install time, so that pkg-config
# filters the system's folders out (--cflags prints nothing on Debian). An
# unpacked package is found with pkg-config --define-prefix.
set(NUMEROLOGY_PC_PREFIX "@NUMEROLOGY_PC_PREFIX@")
configure_file(cmake/numerology.pc.in ${PROJECT_BINARY_DIR}/numerology.pc.in
               @ONLY)
install(CODE "set(NUMEROLOGY_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${PROJECT_BINARY_DIR}/numerology.pc.in\"
                 \"${PROJECT_BINARY_DIR}/numerology.pc\" @ONLY)"
        COMPONENT development)
install(FILES ${PROJECT_BINARY_DIR}/numerology.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

# What developers read: the manual page libnumerology(3), with a page for
# each function that leads to it, and the guide with its examples, written
# from its code blocks, and the JSON Schemas of the programs' output.
set(library_pages ${PROJECT_BINARY_DIR}/man3/libnumerology.3.gz)
numerology_gzip(${PROJECT_BINARY_DIR}/man/libnumerology.3 ${library_pages})
file(STRINGS ${PROJECT_SOURCE_DIR}/library/numerology/numerology.h
     declarations REGEX "^NUMEROLOGY_API ")
foreach(declaration ${declarations})
  string(REGEX MATCH "[a-z_]+\\(" function "${declaration}")
  string(REPLACE "(" "" function "${function}")
  set(link_source ${PROJECT_BINARY_DIR}/man3/${function}.3)
  file(WRITE ${link_source} ".so man3/libnumerology.3\n")
  numerology_gzip(${link_source} ${link_source}.gz)
  list(APPEND library_pages ${link_source}.gz)
endforeach()
set(guide_examples ${PROJECT_BINARY_DIR}/examples)
add_custom_command(OUTPUT ${guide_examples}/demo.c
  COMMAND ${CMAKE_COMMAND} -DGUIDE=${PROJECT_SOURCE_DIR}/docs/library.md
          -DOUTPUT=${guide_examples}
          -P ${PROJECT_SOURCE_DIR}/cmake/guide_examples.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/library.md
          ${PROJECT_SOURCE_DIR}/cmake/guide_examples.cmake)
add_custom_target(library_documents ALL
  DEPENDS ${library_pages} ${guide_examples}/demo.c)
install(FILES ${library_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man3
        COMPONENT development)
set(library_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/libnumerology-dev)
install(FILES docs/library.md NEWS DESTINATION ${library_doc_dir}
        COMPONENT development)
install(DIRECTORY ${guide_examples}/ DESTINATION ${library_doc_dir}/examples
        COMPONENT development)
install(FILES docs/schemas/numerology-profile.schema.json
              docs/schemas/numerology-table-row.schema.json
        DESTINATION ${library_doc_dir}/schemas COMPONENT development)

include(cmake/python_package.cmake)

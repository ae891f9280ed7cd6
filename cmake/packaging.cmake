# Installs the program and its manual page, and packages them with CPack: a
# .deb on Linux, a .zip with the executable and the README on Windows.
include(GNUInstallDirs)

if(WIN32)
  # The .zip holds the program and its README side by side.
  install(TARGETS numerology RUNTIME DESTINATION .)
  install(FILES README.md DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x86_64)
else()
  install(TARGETS numerology RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Debian wants manual pages compressed, reproducibly (no name, no time).
  set(manual_page ${PROJECT_BINARY_DIR}/numerology.1.gz)
  add_custom_command(OUTPUT ${manual_page}
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/man/numerology.1 > ${manual_page}
    DEPENDS ${PROJECT_SOURCE_DIR}/man/numerology.1)
  add_custom_target(manual_page ALL DEPENDS ${manual_page})
  install(FILES ${manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(CPACK_GENERATOR DEB)
endif()

set(CPACK_PACKAGE_NAME numerology)
set(CPACK_PACKAGE_VENDOR "numerology developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Chaldean and Pythagorean numbers of a name, with its ruling planet")
set(CPACK_PACKAGE_CONTACT "numerology developers <numerology@localhost>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_PACKAGE_DESCRIPTION "\
A small console calculator: give it one string, usually a name, as its first\n\
argument or typed at its prompt, and it prints the Chaldean and the\n\
Pythagorean number of the string and the planet that rules the Chaldean\n\
number.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
if(NOT NUMEROLOGY_STATIC)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)

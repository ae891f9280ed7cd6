# Installs the program, its manual page and licence, and packages them with
# CPack. NUMEROLOGY_PACKAGE picks the package: a .deb laid out as Debian wants,
# a portable tarball, or (on Windows) a .zip.
include(GNUInstallDirs)
# What is not the library's is the programs'.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME programs)

if(WIN32)
  set(NUMEROLOGY_PACKAGE ZIP)
else()
  set(NUMEROLOGY_PACKAGE "" CACHE STRING
      "What `cpack` makes: DEB, TXZ, or empty for a plain install")
endif()
set(NUMEROLOGY_MAINTAINER "The numerology authors <numerology@example.org>"
    CACHE STRING "The .deb's Maintainer: name <address>")

set(CPACK_PACKAGE_NAME numerology)
set(CPACK_PACKAGE_VENDOR "The numerology authors")
set(CPACK_PACKAGE_CONTACT "${NUMEROLOGY_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Chaldean and Pythagorean numbers of a name, with its ruling planet")
set(CPACK_PACKAGE_DESCRIPTION "\
A small console calculator: give it one string, usually a name, as its first\n\
argument or typed at its prompt, and it prints the Chaldean and the\n\
Pythagorean number of the string and the planet that rules the Chaldean\n\
number. numerology-table does the same for every line of its input and\n\
prints a table, as CSV or JSON Lines, for scripts and spreadsheets.\n\
numerology-profile prints a person's whole profile from the name and the\n\
birth date (life path, expression, heart's desire, personality and more),\n\
showing how each number comes about.")
# Archive times come from the last commit, so that two builds of one commit
# give the same bytes.
# The browser page ships beside the programs: the web preset builds it, and
# the packaging presets name the file.
set(NUMEROLOGY_PAGE "" CACHE FILEPATH
    "numerology.html as the web preset built it, to install; empty for none")
# A build that has not made the page installs without it; the package test
# finds it missing from a package.
function(numerology_install_page destination)
  if(NUMEROLOGY_PAGE)
    install(FILES ${NUMEROLOGY_PAGE} DESTINATION ${destination} OPTIONAL)
  endif()
endfunction()

set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_time.cmake)
set(CPACK_NUMEROLOGY_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_GENERATOR ${NUMEROLOGY_PACKAGE})

# Installs a program stripped as Debian's dh_strip does it: no symbols, and
# none of the compiler's notes.
function(numerology_install_program target destination)
  install(TARGETS ${target} RUNTIME DESTINATION ${destination})
  set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>")
  install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment
    --remove-section=.note \"${installed}\" COMMAND_ERROR_IS_FATAL ANY)")
endfunction()

# The manual pages name the version, project()'s, filled in here.
foreach(page numerology.1 numerology-table.1 numerology-profile.1
        libnumerology.3)
  configure_file(man/${page} ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
endforeach()

# Debian wants manual pages and changelogs compressed, reproducibly (no name,
# no time in the gzip header).
function(numerology_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9n -c ${source} > ${output}
    DEPENDS ${source})
endfunction()

# The manual pages as HTML, for Windows, which has no man: the .zip needs
# mandoc, any other build renders them where mandoc is found. Each is named
# after its section, numerology.1.html, so that numerology.html is only ever
# the page.
if(NUMEROLOGY_PACKAGE STREQUAL "ZIP")
  find_program(MANDOC_PROGRAM mandoc REQUIRED)
else()
  find_program(MANDOC_PROGRAM mandoc)
endif()
if(MANDOC_PROGRAM)
  foreach(program numerology numerology-table numerology-profile)
    set(page ${PROJECT_BINARY_DIR}/${program}.1.html)
    add_custom_command(OUTPUT ${page}
      COMMAND ${MANDOC_PROGRAM} -T html -O man=%N.%S.html,style=manual.css
              ${PROJECT_BINARY_DIR}/man/${program}.1 > ${page}
      DEPENDS ${PROJECT_BINARY_DIR}/man/${program}.1)
    list(APPEND html_pages ${page})
  endforeach()
  add_custom_target(html_manual_pages ALL DEPENDS ${html_pages})
endif()

if(NUMEROLOGY_PACKAGE STREQUAL "ZIP")
  # The .zip holds the programs, the page, their manual pages with their
  # stylesheet in a folder of their own, a README for Windows users (with
  # Windows line ends, for Notepad), the Windows guide and the licence.
  numerology_install_program(numerology .)
  numerology_install_program(numerology-table .)
  numerology_install_program(numerology-profile .)
  foreach(text packaging/windows-readme.txt:README.txt LICENSE:LICENSE.txt)
    string(REPLACE ":" ";" text "${text}")
    list(GET text 0 source)
    list(GET text 1 target)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${PROJECT_SOURCE_DIR}/${source})
    file(READ ${PROJECT_SOURCE_DIR}/${source} content)
    string(REPLACE "\n" "\r\n" content "${content}")
    file(WRITE ${PROJECT_BINARY_DIR}/${target} "${content}")
  endforeach()
  install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE.txt
          DESTINATION .)
  install(FILES packaging/manual.css ${html_pages} DESTINATION manual)
  numerology_install_page(.)
  install(FILES docs/windows.md DESTINATION docs)
  set(CPACK_SYSTEM_NAME windows-x86_64)
  include(CPack)
  return()
endif()

if(NUMEROLOGY_SHARED_LIBRARY AND NOT NUMEROLOGY_PACKAGE STREQUAL "TXZ")
  include(cmake/library_install.cmake)
endif()

foreach(program numerology numerology-table numerology-profile)
  set(manual_page ${PROJECT_BINARY_DIR}/${program}.1.gz)
  numerology_gzip(${PROJECT_BINARY_DIR}/man/${program}.1 ${manual_page})
  list(APPEND manual_pages ${manual_page})
  numerology_install_program(${program} ${CMAKE_INSTALL_BINDIR})
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${manual_pages})
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
numerology_install_page(${CMAKE_INSTALL_DATAROOTDIR}/numerology)

if(NUMEROLOGY_PACKAGE STREQUAL "DEB")
  # The copyright file in Debian's machine-readable form, around LICENSE.
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
  string(REGEX REPLACE "^.*Copyright [^\n]*\n\n" "" license_text
         "${license_text}")
  string(STRIP "${license_text}" license_text)
  string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
  string(REPLACE "\n" "\n " license_text " ${license_text}")
  configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in
                 ${PROJECT_BINARY_DIR}/copyright @ONLY)
  set(changelog ${PROJECT_BINARY_DIR}/changelog.gz)
  numerology_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${changelog})
  add_custom_target(changelog ALL DEPENDS ${changelog})
  install(FILES ${PROJECT_BINARY_DIR}/copyright ${changelog}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/numerology)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SOURCE numerology)
  if(NUMEROLOGY_SHARED_LIBRARY)
    include(cmake/library_package.cmake)
  endif()
elseif(NUMEROLOGY_PACKAGE STREQUAL "TXZ")
  # Unpacked, the tarball's top folder works as a prefix of its own.
  install(FILES README.md LICENSE DESTINATION .)
  set(CPACK_SYSTEM_NAME linux-x86_64)
else()
  install(FILES README.md LICENSE
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/numerology)
endif()
include(CPack)

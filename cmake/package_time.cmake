# Read by cpack: every time stamp in a package is the last commit's, unless
# the caller already set SOURCE_DATE_EPOCH.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(
    COMMAND git -C ${CPACK_NUMEROLOGY_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_status ERROR_QUIET)
  if(git_status EQUAL 0 AND commit_time)
    set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
  endif()
endif()

# The shared library's package depends on what dpkg-shlibdeps finds it
# needs (the C library), as the programs' package does through CPack.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_NUMEROLOGY_SHARED_LIBRARY)
  set(shlibdeps_dir ${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps)
  file(MAKE_DIRECTORY ${shlibdeps_dir}/debian)
  file(WRITE ${shlibdeps_dir}/debian/control "")
  execute_process(
    COMMAND dpkg-shlibdeps -O ${CPACK_NUMEROLOGY_SHARED_LIBRARY}
    WORKING_DIRECTORY ${shlibdeps_dir}
    OUTPUT_VARIABLE shlibdeps OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "^shlibs:Depends=" "" shlibdeps "${shlibdeps}")
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS "${shlibdeps}")
endif()

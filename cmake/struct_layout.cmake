# The layout of numerology.h's structs, as library/struct_layout.py reads
# it for the bindings, checked against the compiler's: a C file of static
# assertions that the script writes, built as the object library `target`
# against `library`, numerology.h's implementation for this build.
# Including this file sets `struct_layout` to the script, for the tests.
set(struct_layout ${PROJECT_SOURCE_DIR}/library/struct_layout.py)
function(numerology_struct_layout_check target library)
  set(script ${struct_layout})
  set(header ${PROJECT_SOURCE_DIR}/library/numerology/numerology.h)
  set(check ${CMAKE_CURRENT_BINARY_DIR}/struct_layout_check.c)
  add_custom_command(OUTPUT ${check}
    COMMAND ${Python3_EXECUTABLE} ${script} ${header} --c-check ${check}
    DEPENDS ${script} ${header}
    VERBATIM)
  add_library(${target} OBJECT ${check})
  target_link_libraries(${target} PRIVATE ${library} numerology_warnings)
endfunction()

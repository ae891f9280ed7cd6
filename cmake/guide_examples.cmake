# Writes the code blocks of the library's guide (docs/library.md) as the
# example files that libnumerology-dev ships: each block names its file in
# its first line ("/* demo.c: ..."), and the CMake block is CMakeLists.txt.
#   cmake -DGUIDE=docs/library.md -DOUTPUT=dir -P cmake/guide_examples.cmake
file(READ ${GUIDE} guide)
# Semicolons would split the list below: kept aside while it is split.
string(REPLACE ";" "<semicolon>" guide "${guide}")
string(REPLACE "```" ";" pieces "${guide}")
list(LENGTH pieces count)
file(MAKE_DIRECTORY ${OUTPUT})
foreach(index RANGE 1 ${count} 2)
  if(index GREATER_EQUAL count)
    break()
  endif()
  list(GET pieces ${index} block)
  string(REPLACE "<semicolon>" ";" block "${block}")
  if(block MATCHES "^cmake\n")
    set(name CMakeLists.txt)
  elseif(block MATCHES "^(c|cpp|python)\n(/\\*|//|#) ([a-z]+\\.[a-z]+):")
    set(name ${CMAKE_MATCH_3})
  else()
    continue()
  endif()
  string(REGEX REPLACE "^[a-z]+\n" "" code "${block}")
  file(WRITE ${OUTPUT}/${name} "${code}")
endforeach()

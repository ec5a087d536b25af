# Run after a rules library (support, persistence, game) is archived: fails the
# build when any of its objects was compiled with an SDL, OpenGL or epoxy
# header, as the compiler's dependency files record. The library is removed
# then, so the next build checks again.
#   cmake -DOBJECT_DIR=<the target's object folder> -DLIBRARY=<archive> -P check_rules_headers.cmake
file(GLOB_RECURSE dependency_files "${OBJECT_DIR}/*.d")
set(offenders)
foreach(dependency_file IN LISTS dependency_files)
  file(STRINGS "${dependency_file}" lines REGEX "(SDL2/|/SDL\\.h|epoxy/|/GL/|/GLES)")
  if(lines)
    string(REGEX REPLACE "\\.d$" "" object "${dependency_file}")
    list(APPEND offenders "${object}")
  endif()
endforeach()
if(offenders)
  file(REMOVE "${LIBRARY}")
  list(JOIN offenders "\n  " listed)
  message(FATAL_ERROR "The rules layers use no SDL, GL or epoxy header, but these objects include one:\n  ${listed}")
endif()

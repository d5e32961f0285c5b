# A library of the pure ring: standard C++ only, no Qt, so no Qt code generator either.
# Its folder is its include folder.
#   fablor_add_pure_library(name source...)
function(fablor_add_pure_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

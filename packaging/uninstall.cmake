# Removes what installing wrote: each file the manifest lists, then each folder in the record of
# folders the installations made, deepest first, when it is empty. Both name paths without
# DESTDIR: set the same DESTDIR as for the install.
# Usage: cmake -DMANIFEST=install_manifest.txt -DFOLDERS_RECORD=install_folders.txt -P ...
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing installed from this build: no ${MANIFEST}")
endif()
set(destdir "$ENV{DESTDIR}")
set(folders)
if(EXISTS "${FOLDERS_RECORD}")
  file(STRINGS "${FOLDERS_RECORD}" folders)
  list(POP_FRONT folders recorded_destdir)
  if(NOT "${recorded_destdir}" STREQUAL "DESTDIR=${destdir}")
    message(FATAL_ERROR "The folders were made with ${recorded_destdir}: set it for uninstall")
  endif()
endif()
file(STRINGS "${MANIFEST}" files)
foreach(file IN LISTS files)
  if(EXISTS "${destdir}${file}" OR IS_SYMLINK "${destdir}${file}")
    message(STATUS "Removing ${destdir}${file}")
    file(REMOVE "${destdir}${file}")
  endif()
endforeach()

# A folder's name is longer than its parent's: by length, children come first.
set(keyed)
foreach(folder IN LISTS folders)
  string(LENGTH "${folder}" length)
  math(EXPR key "100000 - ${length}")
  list(APPEND keyed "${key}|${folder}")
endforeach()
list(SORT keyed)
foreach(entry IN LISTS keyed)
  string(REGEX REPLACE "^[0-9]+\\|" "" folder "${entry}")
  if(IS_DIRECTORY "${destdir}${folder}" AND NOT IS_SYMLINK "${destdir}${folder}")
    # rmdir takes away an empty folder only; one that still holds something stays.
    execute_process(COMMAND rmdir -- "${destdir}${folder}" RESULT_VARIABLE failed
                    ERROR_QUIET)
    if(NOT failed)
      message(STATUS "Removing ${destdir}${folder}/")
    endif()
  endif()
endforeach()
file(REMOVE "${FOLDERS_RECORD}" "${MANIFEST}")

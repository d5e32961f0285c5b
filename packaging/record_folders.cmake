# Runs first at install time: adds to the record the install's folders that do not exist yet
# (and their missing parents), so that the uninstall target removes only folders it made. Like
# the install manifest, the record names folders without DESTDIR; its first line is the
# DESTDIR it was made with, and an install into another DESTDIR starts a new record.
set(destdir "$ENV{DESTDIR}")
set(subdirs ${FABLOR_INSTALL_SUBDIRS})
# The icon theme's folders come from the build's icons folder, as they are copied.
file(GLOB_RECURSE icon_entries LIST_DIRECTORIES true RELATIVE "${FABLOR_ICONS_DIR}"
     "${FABLOR_ICONS_DIR}/*")
foreach(entry IN LISTS icon_entries)
  if(IS_DIRECTORY "${FABLOR_ICONS_DIR}/${entry}")
    list(APPEND subdirs "${FABLOR_ICONS_SUBDIR}/${entry}")
  endif()
endforeach()

set(made)
if(EXISTS "${FABLOR_FOLDERS_RECORD}")
  file(STRINGS "${FABLOR_FOLDERS_RECORD}" lines)
  list(POP_FRONT lines recorded_destdir)
  if("${recorded_destdir}" STREQUAL "DESTDIR=${destdir}")
    set(made ${lines})
  endif()
endif()
foreach(subdir IN LISTS subdirs)
  set(folder "${CMAKE_INSTALL_PREFIX}/${subdir}")
  while(NOT folder STREQUAL "/" AND NOT EXISTS "${destdir}${folder}"
        AND NOT IS_SYMLINK "${destdir}${folder}")
    list(APPEND made "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" text)
file(WRITE "${FABLOR_FOLDERS_RECORD}" "DESTDIR=${destdir}\n${text}\n")

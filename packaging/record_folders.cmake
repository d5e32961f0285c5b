# Runs first at install time: adds to the record the install's folders that do not exist yet
# (and their missing parents), so that the uninstall target removes only folders it made.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(subdirs ${FABLOR_INSTALL_SUBDIRS})
# The icon theme's folders come from the build's icons folder, as they are copied.
file(GLOB_RECURSE icon_entries LIST_DIRECTORIES true RELATIVE "${FABLOR_ICONS_DIR}"
     "${FABLOR_ICONS_DIR}/*")
foreach(entry IN LISTS icon_entries)
  if(IS_DIRECTORY "${FABLOR_ICONS_DIR}/${entry}")
    list(APPEND subdirs "${FABLOR_ICONS_SUBDIR}/${entry}")
  endif()
endforeach()
list(APPEND subdirs "${FABLOR_ICONS_SUBDIR}")

set(made)
if(EXISTS "${FABLOR_FOLDERS_RECORD}")
  file(STRINGS "${FABLOR_FOLDERS_RECORD}" made)
endif()
foreach(subdir IN LISTS subdirs)
  set(folder "${root}/${subdir}")
  while(NOT EXISTS "${folder}" AND NOT IS_SYMLINK "${folder}")
    list(APPEND made "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" text)
file(WRITE "${FABLOR_FOLDERS_RECORD}" "${text}\n")

# Runs at install time: the desktop entry and the man page, with the final folders in them,
# and the compressed change log.
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(FABLOR_LAUNCHER "${prefix}/${FABLOR_BINDIR}/fablor")
set(FABLOR_DATA_DIR "${prefix}/${FABLOR_DATA_SUBDIR}")
set(FABLOR_PROGRAM_DIR "${prefix}/${FABLOR_PROGRAM_SUBDIR}")

file(MAKE_DIRECTORY "${FABLOR_WORK_DIR}")
configure_file("${FABLOR_SOURCE_DIR}/${FABLOR_APP_ID}.desktop.in"
  "${FABLOR_WORK_DIR}/${FABLOR_APP_ID}.desktop" @ONLY)
file(INSTALL "${FABLOR_WORK_DIR}/${FABLOR_APP_ID}.desktop"
  DESTINATION "${prefix}/${FABLOR_DATAROOTDIR}/applications")

configure_file("${FABLOR_SOURCE_DIR}/fablor.1" "${FABLOR_WORK_DIR}/fablor.1" @ONLY)
execute_process(COMMAND gzip -9nf "${FABLOR_WORK_DIR}/fablor.1" COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL "${FABLOR_WORK_DIR}/fablor.1.gz" DESTINATION "${prefix}/${FABLOR_MANDIR}/man1")

configure_file("${FABLOR_CHANGELOG}" "${FABLOR_WORK_DIR}/changelog" COPYONLY)
execute_process(COMMAND gzip -9nf "${FABLOR_WORK_DIR}/changelog" COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL "${FABLOR_WORK_DIR}/changelog.gz" DESTINATION "${prefix}/${FABLOR_DOCDIR}")

# Runs the help generator quietly; its report shows only when it fails. First the topics'
# links are checked, then the collection is made with its documentation file. With
# SOURCE_DATE_EPOCH set (Debian's package build sets it from the change log), the generator
# records that date as the collection's registration time and the documentation file's time,
# in place of the time of the build: two builds give the same bytes. The generator writes that
# date in local time, so it runs in UTC: builds in any time zone record the same date.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_RUNTIME_DIR=${RUNTIME_DIR}
          ${GENERATOR} ${TOPICS_FILE} -c -o ${RUNTIME_DIR}/links-checked.qch
  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
file(REMOVE ${RUNTIME_DIR}/links-checked.qch)
if(NOT result EQUAL 0 OR report MATCHES "[Ww]arning|[Ee]rror")
  message(FATAL_ERROR "${report}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_RUNTIME_DIR=${RUNTIME_DIR} TZ=UTC
          ${GENERATOR} ${PROJECT_FILE} -o ${OUTPUT}
  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT result EQUAL 0 OR report MATCHES "[Ww]arning|[Ee]rror")
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${report}")
endif()

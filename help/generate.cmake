# Runs the help generator quietly; its report shows only when it fails.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_RUNTIME_DIR=${RUNTIME_DIR}
          ${GENERATOR} ${PROJECT_FILE} -c -o ${OUTPUT}
  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT result EQUAL 0 OR report MATCHES "[Ww]arning|[Ee]rror")
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${report}")
endif()

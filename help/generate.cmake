# Runs the help generator quietly; its report shows only when it fails. First the topics'
# links are checked, then the collection is made with its documentation file.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_RUNTIME_DIR=${RUNTIME_DIR}
          ${GENERATOR} ${TOPICS_FILE} -c -o ${RUNTIME_DIR}/links-checked.qch
  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
file(REMOVE ${RUNTIME_DIR}/links-checked.qch)
if(NOT result EQUAL 0 OR report MATCHES "[Ww]arning|[Ee]rror")
  message(FATAL_ERROR "${report}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_RUNTIME_DIR=${RUNTIME_DIR}
          ${GENERATOR} ${PROJECT_FILE} -o ${OUTPUT}
  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT result EQUAL 0 OR report MATCHES "[Ww]arning|[Ee]rror")
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${report}")
endif()

# A build with a set date (SOURCE_DATE_EPOCH, which Debian's package build takes from the
# change log) records that date in the collection, as its registration time and as the time of
# the documentation file, which gets that time too: two builds of one source give the same
# bytes. Other builds keep the time of the build, so that the help browser takes up a rebuilt
# collection.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP stamp "%Y-%m-%dT%H:%M:%S" UTC)
  execute_process(COMMAND touch -d @$ENV{SOURCE_DATE_EPOCH} ${DOCS} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(
    COMMAND ${SQLITE} ${OUTPUT}
            "UPDATE SettingsTable SET Value = '${stamp}.000' WHERE Key = 'LastRegisterTime';
             UPDATE TimeStampTable SET TimeStamp = '${stamp}';"
    RESULT_VARIABLE result ERROR_VARIABLE report)
  if(NOT result EQUAL 0)
    file(REMOVE ${OUTPUT})
    message(FATAL_ERROR "${report}")
  endif()
endif()

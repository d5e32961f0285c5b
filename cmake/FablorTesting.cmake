# Test suites: one executable per suite, linking the libraries it tests (pure suites pass only
# pure libraries), run by ctest on Qt's offscreen platform.
#   fablor_add_test(tst_name SOURCES tst_name.cpp LIBS library... [ENVIRONMENT VAR=value...])
# ENVIRONMENT adds to the environment every suite runs in, or overrides a part of it. A further
# run of a suite's executable, with arguments or an environment of its own:
#   fablor_add_test_run(name COMMAND tst_name argument... [ENVIRONMENT VAR=value...])
#
# A suite that needs a real X display (keyboard focus, lock indicators, another process's
# windows) uses fablor_add_x11_test with the same arguments instead. It carries the label x11,
# runs on the display the test command starts (the suite reads it from FABLOR_TEST_DISPLAY),
# one such suite at a time. Without that variable the suite must QSKIP in initTestCase; ctest
# then shows it as skipped, never as passed. With it, the suite never skips: what it needs and
# cannot find is a failure. `ctest -L x11` runs only these suites.

# One locale for every suite, the system's messages included: LC_ALL alone leaves a LANGUAGE
# list of the user's in force for those.
set(FABLOR_TEST_ENVIRONMENT QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANGUAGE=)

function(fablor_add_test_run name)
  cmake_parse_arguments(T "" "" "COMMAND;ENVIRONMENT" ${ARGN})
  add_test(NAME ${name} COMMAND ${T_COMMAND})
  # Later entries win: a suite's own come after the common ones.
  set(environment ${FABLOR_TEST_ENVIRONMENT} ${T_ENVIRONMENT})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 120)
endfunction()

function(fablor_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  fablor_add_test_run(${name} COMMAND ${name} ENVIRONMENT ${T_ENVIRONMENT})
endfunction()

function(fablor_add_x11_test name)
  fablor_add_test(${name} ${ARGN})
  # Qt Test's summary when every case skipped: nothing passed and nothing failed.
  set_tests_properties(${name} PROPERTIES
    LABELS x11
    RESOURCE_LOCK x_display
    SKIP_REGULAR_EXPRESSION "Totals: 0 passed, 0 failed, [1-9][0-9]* skipped")
endfunction()

# Test suites: one executable per suite, linking the libraries it tests (pure suites pass only
# pure libraries), run by ctest on Qt's offscreen platform.
#   fablor_add_test(tst_name SOURCES tst_name.cpp LIBS library...)
#
# A suite that needs a real X display (keyboard focus, lock indicators, another process's
# windows) uses fablor_add_x11_test with the same arguments instead. It carries the label x11,
# runs on the display the test command starts (the suite reads it from FABLOR_TEST_DISPLAY),
# one such suite at a time. Without that variable the suite must QSKIP in initTestCase; ctest
# then shows it as skipped, never as passed. With it, the suite never skips: what it needs and
# cannot find is a failure. `ctest -L x11` runs only these suites.

function(fablor_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    TIMEOUT 120)
endfunction()

function(fablor_add_x11_test name)
  fablor_add_test(${name} ${ARGN})
  # Qt Test's summary when every case skipped: nothing passed and nothing failed.
  set_tests_properties(${name} PROPERTIES
    LABELS x11
    RESOURCE_LOCK x_display
    SKIP_REGULAR_EXPRESSION "Totals: 0 passed, 0 failed, [1-9][0-9]* skipped")
endfunction()

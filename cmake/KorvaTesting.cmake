# Test helpers.
#
# korva_add_test(NAME n SOURCES ... [LIBS ...] [DB])
#   A GoogleTest program run by CTest. With DB it requires the private cluster fixture and works in
#   a database of its own, cloned from the suite template when the program starts.
execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/pg.sh socket
                OUTPUT_VARIABLE KORVA_PG_SOCKET OUTPUT_STRIP_TRAILING_WHITESPACE)
set(KORVA_TEST_OUTPUT ${CMAKE_BINARY_DIR}/test-output)

function(korva_add_test)
  cmake_parse_arguments(T "DB" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE korva_test_support ${T_LIBS} GTest::gtest GTest::gmock)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(env "QT_QPA_PLATFORM=offscreen" "KORVA_TEST_OUTPUT=${KORVA_TEST_OUTPUT}"
          "KORVA_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "KORVA_OUT_DIR=${KORVA_OUT_DIR}"
          "KORVA_PGHOST=${KORVA_PG_SOCKET}" "LC_ALL=C.UTF-8" "TZ=America/Sao_Paulo")
  if(T_DB)
    list(APPEND env "KORVA_TEST_DB=t_${T_NAME}")
    set_tests_properties(${T_NAME} PROPERTIES FIXTURES_REQUIRED korva_db)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)
endfunction()

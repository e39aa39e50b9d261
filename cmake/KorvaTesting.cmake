# Test helpers.
#
# korva_add_test(NAME n SOURCES ... [LIBS ...] [DB] [SHARDS filter ...])
#   A GoogleTest program run by CTest. With DB it requires the private cluster fixture and works in
#   a database of its own, cloned from the suite template when the program starts.
execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/pg.sh socket
                OUTPUT_VARIABLE KORVA_PG_SOCKET OUTPUT_STRIP_TRAILING_WHITESPACE)
set(KORVA_TEST_OUTPUT ${CMAKE_BINARY_DIR}/test-output)

function(korva_add_test)
  cmake_parse_arguments(T "DB" "NAME" "SOURCES;LIBS;SHARDS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE korva_test_support ${T_LIBS} GTest::gtest GTest::gmock)
  # SHARDS: GoogleTest filters, each run as a test of its own (the first under the program's name, the
  # others with _2, _3, ...), so that a long program runs beside itself.
  set(filters "${T_SHARDS}")
  if(NOT filters)
    set(filters "*")
  endif()
  set(k 0)
  foreach(filter IN LISTS filters)
    math(EXPR k "${k} + 1")
    if(k EQUAL 1)
      set(name ${T_NAME})
    else()
      set(name ${T_NAME}_${k})
    endif()
    add_test(NAME ${name} COMMAND ${T_NAME} --gtest_filter=${filter})
    set(env "QT_QPA_PLATFORM=offscreen" "KORVA_TEST_OUTPUT=${KORVA_TEST_OUTPUT}"
            "KORVA_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "KORVA_OUT_DIR=${KORVA_OUT_DIR}"
            "KORVA_PGHOST=${KORVA_PG_SOCKET}" "LC_ALL=C.UTF-8" "TZ=America/Sao_Paulo")
    if(T_DB)
      list(APPEND env "KORVA_TEST_DB=t_${name}")
      set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED korva_db)
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)
  endforeach()
endfunction()

# pa_add_test(NAME <name> SOURCES <files...> LIBS <libs...>
#             LABELS <unit|integration|gui|e2e...> [RESOURCE_LOCK <locks...>] [TIMEOUT <s>])
# Builds one GoogleTest executable and registers each of its tests with CTest,
# carrying the labels (ctest -L unit) and resource locks for shared state. Each program writes
# into a temporary folder of its own (tests/PastaTemporariaProcesso.cpp).
include(GoogleTest)

function(pa_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;RESOURCE_LOCK" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${T_NAME} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/PastaTemporariaProcesso.cpp)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  # gtest_discover_tests flattens list-valued properties, so a test with two labels would keep
  # one: labels and locks are set from a file CTest reads after the discovered test list.
  set(extra "LABELS \"${T_LABELS}\"")
  if(T_RESOURCE_LOCK)
    string(APPEND extra " RESOURCE_LOCK \"${T_RESOURCE_LOCK}\"")
  endif()
  set(properties_file "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_properties.cmake")
  file(WRITE "${properties_file}"
    "if(${T_NAME}_TESTS)\n  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES ${extra})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${properties_file}")
endfunction()

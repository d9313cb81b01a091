# pa_add_test(NAME <name> SOURCES <files...> LIBS <libs...>
#             LABELS <unit|integration|gui|e2e...> [TIMEOUT <s>])
# Builds one GoogleTest executable and registers each of its tests with CTest, carrying the
# labels (ctest -L unit). Each program writes into a temporary folder of its own
# (tests/PastaTemporariaProcesso.cpp), so the tests share no state and run side by side.
include(GoogleTest)

# The tests' environment beyond their screen. A sanitizer build adds LeakSanitizer's suppressions
# for the system libraries' own allocations, and stops a test at its first undefined-behaviour
# report, which the runtime would otherwise print and go on from.
set(PA_TEST_ENVIRONMENT)
if(PA_SANITIZE)
  list(APPEND PA_TEST_ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
endif()

function(pa_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${T_NAME} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/PastaTemporariaProcesso.cpp)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # The tests' own code keeps line tables only (enough for a backtrace to name its lines): the
  # full debug information of GoogleTest's expanded assertions cost an eighth of the build.
  target_compile_options(${T_NAME} PRIVATE $<$<CONFIG:RelWithDebInfo,Debug>:-g1>)
  # A parameterised case is named by its suffix alone: the printed parameter would put its raw
  # bytes in the name.
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    PROPERTIES TIMEOUT ${T_TIMEOUT})
  # gtest_discover_tests flattens list-valued properties, so a test with two labels would keep
  # one: labels and environment are set from a file CTest reads after the discovered test
  # list.
  set(extra "LABELS \"${T_LABELS}\"")
  if(PA_TEST_ENVIRONMENT)
    string(APPEND extra " ENVIRONMENT \"${PA_TEST_ENVIRONMENT}\"")
  endif()
  # Widgets are drawn offscreen on a screen from tests/screens, chosen when CTest runs:
  # PA_TEST_SCREEN names one, 1920x1080-96dpi by default.
  string(APPEND extra " ENVIRONMENT_MODIFICATION"
    " \"QT_QPA_PLATFORM=set:offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/screens/\${screen}.json\"")
  set(properties_file "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_properties.cmake")
  file(WRITE "${properties_file}"
    "set(screen \"\$ENV{PA_TEST_SCREEN}\")\nif(NOT screen)\n  set(screen 1920x1080-96dpi)\nendif()\n"
    "if(${T_NAME}_TESTS)\n  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES ${extra})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${properties_file}")
endfunction()

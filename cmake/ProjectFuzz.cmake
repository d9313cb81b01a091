# pa_add_fuzz_target(NAME <target> SOURCES <files...> HEADERS <files...> INCLUDES <dirs...>
#                    [QT] [LINK <arguments...>] [REPLAY <arguments...>])
# A libFuzzer target. gcc has no libFuzzer, so the few sources are compiled directly with clang++,
# the sanitizers and the project's warnings (PA_WARNINGS); without clang++ the target is skipped
# with a message. The binary is <target>er in the build folder (tbalanca_fuzz: tbalanca_fuzzer);
# QT compiles and links against Qt Core. The CTest test <target>_corpus replays the kept corpus
# (corpus/ beside the caller) once: a quick regression check, not fuzzing (each target's
# run_fuzz.sh does that).
find_program(PA_CLANGXX NAMES clang++ clang++-14)

function(pa_add_fuzz_target)
  cmake_parse_arguments(F "QT" "NAME" "SOURCES;HEADERS;INCLUDES;LINK;REPLAY" ${ARGN})
  if(NOT PA_CLANGXX)
    message(STATUS "clang++ not found: the fuzz target ${F_NAME} is not built")
    return()
  endif()
  set(fuzz_bin ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}er)
  set(includes)
  foreach(dir IN LISTS F_INCLUDES)
    list(APPEND includes -I${dir})
  endforeach()
  set(qt_includes)
  set(qt_definitions)
  set(qt_library)
  if(F_QT)
    set(qt_includes $<TARGET_PROPERTY:Qt6::Core,INTERFACE_INCLUDE_DIRECTORIES>)
    set(qt_definitions $<TARGET_PROPERTY:Qt6::Core,INTERFACE_COMPILE_DEFINITIONS>)
    set(qt_library $<TARGET_FILE:Qt6::Core>)
  endif()
  add_custom_command(OUTPUT ${fuzz_bin}
    COMMAND ${PA_CLANGXX} -std=c++20 -g -O1 -fPIC
            -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined ${PA_WARNINGS}
            ${includes}
            "$<$<BOOL:${qt_includes}>:-I$<JOIN:${qt_includes},;-I>>"
            "$<$<BOOL:${qt_definitions}>:-D$<JOIN:${qt_definitions},;-D>>"
            ${F_SOURCES} ${qt_library} ${F_LINK} -o ${fuzz_bin}
    DEPENDS ${F_SOURCES} ${F_HEADERS}
    COMMAND_EXPAND_LISTS
    VERBATIM
    COMMENT "Building the fuzz target ${F_NAME} with clang++")
  add_custom_target(${F_NAME} ALL DEPENDS ${fuzz_bin})
  add_test(NAME ${F_NAME}_corpus COMMAND ${fuzz_bin} -runs=0 ${F_REPLAY} ${CMAKE_CURRENT_SOURCE_DIR}/corpus)
  set_tests_properties(${F_NAME}_corpus PROPERTIES LABELS unit TIMEOUT 60)
endfunction()

# morvane_mcom_server(<name> SOURCES ... [DEPS ...]): an in-process server library,
# loaded by class ID at run time and never linked. Every symbol is hidden except the four
# entry points MCOM_SERVER_LIBRARY defines, so the library's own copies of the static
# platform libraries never mix with the program's.
function(morvane_mcom_server name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    set(exports "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/server_exports.map")
    add_library(${name} MODULE ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${MORVANE_WARNINGS})
    target_link_libraries(${name} PRIVATE morvane_mcom ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        LINK_DEPENDS "${exports}")
    target_link_options(${name} PRIVATE "LINKER:--version-script=${exports}")
    # Unresolved symbols fail the link, not the first creation. Clang's static sanitizer
    # runtime leaves its symbols to the program, so the check is off there.
    if(NOT (MORVANE_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
        target_link_options(${name} PRIVATE "LINKER:--no-undefined")
    endif()
endfunction()

# morvane_mcom_server(<name> SOURCES ... [DEPS ...]): an in-process server library,
# loaded by class ID at run time and never linked. Every symbol is hidden except the four
# entry points MCOM_SERVER_LIBRARY defines, so the library's own copies of the static
# platform libraries never mix with the program's.
function(morvane_mcom_server name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    set(exports "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/server_exports.map")
    add_library(${name} MODULE ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${MORVANE_WARNINGS})
    # Its own copies, also in a build of shared libraries (see morvane_library).
    morvane_static_twins(deps ${ARG_DEPS})
    target_link_libraries(${name} PRIVATE morvane_mcom ${deps})
    morvane_unity(${name})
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

# morvane_mcom_class_dropin(<server target> CLSID <{...}> [PROGID <ProgID>] DESCRIPTION <text>
#                           [LIBID <{...}> LIBRARY_HELP <text>] [OUTPUT <file>]): the registration
# of one class of a server library as a machine-hive drop-in file, by default beside the built
# program, so a fresh build finds the class without running morvane-regsvr. It holds what the
# library's self-registration writes: the class with the library's path, its ProgID, and with
# LIBID the library's type library (version 1.0, LIBRARY_HELP its help string). The option
# manager and every add-in (morvane_addin) register their classes through it.
function(morvane_mcom_class_dropin target)
    cmake_parse_arguments(ARG "" "CLSID;PROGID;DESCRIPTION;LIBID;LIBRARY_HELP;OUTPUT" "" ${ARGN})
    string(REPEAT "[0-9A-Fa-f]" 4 hex4)
    set(guid "^[{]${hex4}${hex4}-${hex4}-${hex4}-${hex4}-${hex4}${hex4}${hex4}[}]$")
    foreach(key CLSID LIBID)
        if((key STREQUAL "CLSID" OR DEFINED ARG_${key}) AND NOT ARG_${key} MATCHES "${guid}")
            message(FATAL_ERROR "morvane_mcom_class_dropin(${target}): ${key} '${ARG_${key}}' is not a GUID in braces")
        endif()
    endforeach()
    string(TOUPPER "${ARG_CLSID}" clsid)
    if(NOT ARG_OUTPUT)
        set(ARG_OUTPUT "${MORVANE_PROGRAM_DIR}/registry/machine.d/${target}.reg")
    endif()
    get_target_property(dir ${target} LIBRARY_OUTPUT_DIRECTORY)
    if(NOT dir)
        get_target_property(dir ${target} BINARY_DIR)
    endif()
    get_target_property(name ${target} OUTPUT_NAME)
    if(NOT name)
        set(name ${target})
    endif()
    set(path "${dir}/${CMAKE_SHARED_MODULE_PREFIX}${name}${CMAKE_SHARED_MODULE_SUFFIX}")
    foreach(var path ARG_DESCRIPTION ARG_PROGID ARG_LIBRARY_HELP)
        string(REPLACE "\\" "\\\\" ${var} "${${var}}")
        string(REPLACE "\"" "\\\"" ${var} "${${var}}")
    endforeach()
    set(classes "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes")
    set(text "MORVANE REGISTRY 1\n; written by the build for ${target}\n")
    string(APPEND text "[${classes}\\CLSID\\${clsid}]\n@=\"${ARG_DESCRIPTION}\"\n")
    string(APPEND text "[${classes}\\CLSID\\${clsid}\\InprocServer32]\n@=\"${path}\"\n")
    string(APPEND text "\"ThreadingModel\"=\"Apartment\"\n")
    if(ARG_PROGID)
        string(APPEND text "[${classes}\\CLSID\\${clsid}\\ProgID]\n@=\"${ARG_PROGID}\"\n")
        string(APPEND text "[${classes}\\${ARG_PROGID}]\n@=\"${ARG_DESCRIPTION}\"\n")
        string(APPEND text "[${classes}\\${ARG_PROGID}\\CLSID]\n@=\"${clsid}\"\n")
    endif()
    if(ARG_LIBID)
        string(TOUPPER "${ARG_LIBID}" libid)
        string(APPEND text "[${classes}\\TypeLib\\${libid}\\1.0]\n@=\"${ARG_LIBRARY_HELP}\"\n")
    endif()
    morvane_write_if_changed("${ARG_OUTPUT}" "${text}")
endfunction()

# morvane_write_if_changed(<file> <text>): written only when it changes, so a configure run does
# not make it look new.
function(morvane_write_if_changed file text)
    if(EXISTS "${file}")
        file(READ "${file}" old)
    endif()
    if(NOT old STREQUAL text)
        file(WRITE "${file}" "${text}")
    endif()
endfunction()

# morvane_addin(<Deliverable>
#     PROGID <Library.Class> CLSID <{GUID}> [DESCRIPTION <text>]
#     [LIBID <{GUID}> LIBRARY_HELP <text>]
#     [CORE <folder>...] [MODULE <folder>...] [DEPS <library>...]
#     MENU <file> [DATA <file>...]
#     [DISPLAY_NAME <text>] [VERSION <text>] [COMPANY <text>] [COPYRIGHT <text>]
#     [TEST])
#
# One add-in of the program (addins/README.md), from the folder that calls it:
# - <deliverable>_core, a static library of the CORE concern folders (each folder's *.cpp),
#   linking DEPS: what the add-in does, for its tests to link.
# - <deliverable>, the plug-in module lib<deliverable>.so of the MODULE folders (default addin/:
#   the add-in object and its class factory) over the core: hidden visibility, exporting only the
#   four entry points of a component server (platform/mcom/README.md). Its sources see CLSID,
#   PROGID and DESCRIPTION as MORVANE_ADDIN_CLSID, MORVANE_ADDIN_PROGID and
#   MORVANE_ADDIN_DESCRIPTION, for the kit's module entry.
# - The module, MENU and DATA (language file, grammars, ...) laid out together in the add-in's
#   folder, addins/<deliverable>/ beside the program, where the add-in finds its files.
# - Machine-hive drop-ins beside the program: the class (CLSID, PROGID, the type library of LIBID),
#   written as the option manager's is (morvane_mcom_class_dropin), and the add-in's key under
#   AddIns, named <Deliverable>, with COMObj, InstalledDir, MenuFile and IsActive "True", so a
#   fresh build loads it at the program's first start.
# The program depends on the module and its files: building the program builds its add-ins.
# An add-in with Qt forms calls find_package(Qt6 ...) in its folder first; moc then runs on both
# targets.
#
# An add-in reaches the program only through the SDK: the configure step fails when the link
# closure of its core or module holds a library of the program (framework/, umlmodel/, diagrams/,
# optionmanager/, appcore/, panels/, shell/, automation/ other than the SDK) or of another add-in.
# Nor does a shipped module carry test code: a library of a testing/ folder is refused too.
#
# TEST makes an add-in for tests: built only with the tests and never loaded by the program, its
# folder and drop-ins in the build folder of the caller. The module's target properties
# MORVANE_ADDIN_DIR (its folder) and MORVANE_ADDIN_DROPINS (its drop-in files) say where.

# Folders of the program whose libraries an add-in never links, and the exceptions among them.
set(MORVANE_PROGRAM_FOLDERS framework umlmodel diagrams optionmanager appcore panels shell automation)
set(MORVANE_ADDIN_ALLOWED_PROGRAM_TARGETS morvane_automation_sdk)

function(morvane_addin deliverable)
    cmake_parse_arguments(ARG "TEST" "PROGID;CLSID;DESCRIPTION;LIBID;LIBRARY_HELP;MENU;DISPLAY_NAME;VERSION;COMPANY;COPYRIGHT"
                          "CORE;MODULE;DEPS;DATA" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "morvane_addin(${deliverable}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    foreach(required PROGID CLSID MENU)
        if(NOT ARG_${required})
            message(FATAL_ERROR "morvane_addin(${deliverable}): ${required} is missing")
        endif()
    endforeach()
    if(ARG_TEST AND NOT MORVANE_TESTS)
        return()
    endif()
    if(NOT ARG_MODULE)
        set(ARG_MODULE addin)
    endif()
    string(TOLOWER "${deliverable}" name)
    set(core ${name}_core)

    # The core: what the add-in does, without its object.
    set(core_sources "")
    foreach(folder ${ARG_CORE})
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
        list(APPEND core_sources ${sources})
    endforeach()
    if(core_sources)
        morvane_library(${core} STATIC SOURCES ${core_sources} DEPS ${ARG_DEPS} morvane_automation_sdk)
        set_target_properties(${core} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    else()
        add_library(${core} INTERFACE)
        target_link_libraries(${core} INTERFACE ${ARG_DEPS} morvane_automation_sdk)
    endif()
    # The module links the core with its own copies of what it uses, as shipped; the tests link
    # the core with the program's.
    if(MORVANE_SHARED_LIBS)
        morvane_static_twin(${core})
    endif()

    # The plug-in module, in the add-in's folder with its files.
    if(ARG_TEST)
        set(dir "${CMAKE_CURRENT_BINARY_DIR}/${name}")
        set(dropins "${CMAKE_CURRENT_BINARY_DIR}/${name}-registry")
    else()
        set(dir "${MORVANE_PROGRAM_DIR}/addins/${name}")
        set(dropins "${MORVANE_PROGRAM_DIR}/registry/machine.d")
    endif()
    set(module_sources "")
    foreach(folder ${ARG_MODULE})
        file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
        list(APPEND module_sources ${sources})
    endforeach()
    if(NOT module_sources)
        message(FATAL_ERROR "morvane_addin(${deliverable}): no sources in ${ARG_MODULE}")
    endif()
    morvane_mcom_server(${name} SOURCES ${module_sources} DEPS ${core})
    # The IDs, written here once, for the module entry (MORVANE_ADDIN_MODULE, addins/kit/).
    target_compile_definitions(${name} PRIVATE MORVANE_ADDIN_CLSID="${ARG_CLSID}"
                               MORVANE_ADDIN_PROGID="${ARG_PROGID}" MORVANE_ADDIN_DESCRIPTION="${ARG_DESCRIPTION}")
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${dir}")
    # An add-in with forms finds Qt in its own folder (find_package) before calling.
    if(TARGET Qt6::Core)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        if(core_sources)
            set_target_properties(${core} PROPERTIES AUTOMOC ON)
        endif()
    endif()

    set(outputs "")
    foreach(file ${ARG_MENU} ${ARG_DATA})
        get_filename_component(source "${file}" ABSOLUTE)
        get_filename_component(file_name "${file}" NAME)
        add_custom_command(OUTPUT "${dir}/${file_name}"
                           COMMAND ${CMAKE_COMMAND} -E copy_if_different "${source}" "${dir}/${file_name}"
                           DEPENDS "${source}" VERBATIM)
        list(APPEND outputs "${dir}/${file_name}")
    endforeach()
    add_custom_target(${name}_files DEPENDS ${outputs})
    add_dependencies(${name} ${name}_files)

    # The registrations an installer writes.
    set(typelib "")
    if(ARG_LIBID)
        set(typelib LIBID "${ARG_LIBID}" LIBRARY_HELP "${ARG_LIBRARY_HELP}")
    endif()
    morvane_mcom_class_dropin(${name} CLSID "${ARG_CLSID}" PROGID "${ARG_PROGID}" DESCRIPTION "${ARG_DESCRIPTION}"
                              ${typelib} OUTPUT "${dropins}/${name}.reg")
    get_filename_component(menu_name "${ARG_MENU}" NAME)
    set(values AddInName "${deliverable}" COMObj "${ARG_PROGID}" InstalledDir "${dir}" MenuFile "${menu_name}"
               IsActive "True")
    foreach(pair DISPLAY_NAME:DisplayName VERSION:Version COMPANY:Company COPYRIGHT:Copyright)
        string(REPLACE ":" ";" pair "${pair}")
        list(GET pair 0 key)
        list(GET pair 1 value_name)
        if(DEFINED ARG_${key})
            list(APPEND values "${value_name}" "${ARG_${key}}")
        endif()
    endforeach()
    set(text "MORVANE REGISTRY 1\n; written by the build for ${name}\n")
    string(APPEND text "[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\AddIns\\${deliverable}]\n")
    while(values)
        list(POP_FRONT values key value)
        string(REPLACE "\\" "\\\\" value "${value}")
        string(REPLACE "\"" "\\\"" value "${value}")
        string(APPEND text "\"${key}\"=\"${value}\"\n")
    endwhile()
    morvane_write_if_changed("${dropins}/${name}-addin.reg" "${text}")
    set_target_properties(${name} PROPERTIES
        MORVANE_ADDIN_DIR "${dir}"
        MORVANE_ADDIN_DROPINS "${dropins}/${name}.reg;${dropins}/${name}-addin.reg")

    # Once every target exists, at the end of the configure step (a deferred call reads its
    # arguments only then, so they are written out here).
    if(NOT ARG_TEST)
        cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]]
                                  CALL _morvane_addin_join_program [[${name}]])")
    endif()
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]]
                              CALL _morvane_addin_check_closure [[${deliverable}]] [[${CMAKE_CURRENT_SOURCE_DIR}]]
                                   [[${core}]] [[${name}]])")
endfunction()

# Building the program builds its add-ins.
function(_morvane_addin_join_program module)
    if(TARGET morvane)
        add_dependencies(morvane ${module})
    endif()
endfunction()

# The libraries a target links, directly or through others: "<library>\t<path>" entries, the
# path naming the chain it came through.
function(_morvane_link_closure target out)
    set(result "")
    set(seen ${target})
    set(queue ${target})
    set(path_${target} "${target}")
    while(queue)
        list(POP_FRONT queue current)
        get_target_property(type ${current} TYPE)
        set(links "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${current} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND links ${interface})
        endif()
        foreach(link ${links})
            # Links named from another folder carry its marker; private links of a static
            # library come as $<LINK_ONLY:...>.
            string(REGEX REPLACE "^\\$<LINK_ONLY:([^>]+)>$" "\\1" link "${link}")
            if(link MATCHES "^::@" OR link MATCHES "\\$<" OR NOT TARGET ${link} OR link IN_LIST seen)
                continue()
            endif()
            get_target_property(aliased ${link} ALIASED_TARGET)
            if(aliased)
                set(link ${aliased})
                if(link IN_LIST seen)
                    continue()
                endif()
            endif()
            list(APPEND seen ${link})
            list(APPEND queue ${link})
            set(path_${link} "${path_${current}} -> ${link}")
            list(APPEND result "${link}\t${path_${link}}")
        endforeach()
    endwhile()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Fails the configure step when an add-in links a library of the program, of another add-in or
# of tests.
function(_morvane_addin_check_closure deliverable source_dir)
    file(RELATIVE_PATH own "${PROJECT_SOURCE_DIR}" "${source_dir}")
    foreach(target ${ARGN})
        _morvane_link_closure(${target} closure)
        foreach(entry ${closure})
            string(REPLACE "\t" ";" entry "${entry}")
            list(GET entry 0 library)
            list(GET entry 1 chain)
            get_target_property(imported ${library} IMPORTED)
            if(imported OR library IN_LIST MORVANE_ADDIN_ALLOWED_PROGRAM_TARGETS)
                continue()
            endif()
            get_target_property(dir ${library} SOURCE_DIR)
            file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${dir}")
            string(REGEX MATCH "^[^/]+" top "${folder}")
            set(refusal "")
            if(folder MATCHES "(^|/)testing(/|$)")
                set(refusal "a library of tests")
            elseif(top IN_LIST MORVANE_PROGRAM_FOLDERS)
                set(refusal "a library of the program")
            elseif(top STREQUAL "addins" AND NOT folder MATCHES "^addins/kit(/|$)"
                   AND NOT (folder STREQUAL own OR folder MATCHES "^${own}/"))
                set(refusal "a library of another add-in")
            endif()
            if(refusal)
                message(FATAL_ERROR "morvane_addin(${deliverable}): ${target} links ${refusal}, ${library} "
                        "(${folder}/), through ${chain}. An add-in reaches the program only through the "
                        "SDK (automation/generated/sdk/); it links platform/, nls/ and addins/kit/, never a "
                        "library of tests (a testing/ folder).")
            endif()
        endforeach()
    endforeach()
endfunction()

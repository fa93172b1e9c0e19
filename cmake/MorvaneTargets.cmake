# Shared build settings and the helpers every subsystem folder uses.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

# lld links far faster than bfd on a small CI machine.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=mold" MORVANE_HAVE_MOLD)
check_linker_flag(CXX "-fuse-ld=lld" MORVANE_HAVE_LLD)
if(MORVANE_HAVE_MOLD)
    add_link_options(-fuse-ld=mold)
elseif(MORVANE_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# Fuzzing runs under both sanitizers, and everything carries the fuzzer's coverage
# instrumentation; each subsystem's fuzz/ folder joins the build.
# Whether the fuzz/ folders join the build: as libFuzzer targets or as plain drivers.
if(MORVANE_FUZZ OR MORVANE_FUZZ_DRIVERS)
    set(MORVANE_FUZZ_TARGETS ON)
else()
    set(MORVANE_FUZZ_TARGETS OFF)
endif()

if(MORVANE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "MORVANE_FUZZ needs clang: configure with CC=clang CXX=clang++")
    endif()
    set(MORVANE_SANITIZE ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(MORVANE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # The sanitizers' per-check data makes every test executable a few hundred megabytes;
    # position-dependent executables drop the relocations for it and compressed debug
    # sections shrink the rest, so the whole test build fits a small CI disk.
    string(APPEND CMAKE_EXE_LINKER_FLAGS " -no-pie")
    add_link_options(-Wl,--compress-debug-sections=zlib)
endif()

# Debug info at level 1 keeps stack traces and halves object sizes.
set(CMAKE_CXX_FLAGS_DEBUG "-O1 -g1")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG")

# GCC 12 reports -Wrestrict false positives inside std::string at -O2.
set(MORVANE_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
# A fuzzing build compiles with clang, whose warnings differ from those CI holds the code to.
if(MORVANE_FUZZ)
    list(APPEND MORVANE_WARNINGS -Wno-error)
endif()

find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)

# The test build links its libraries as shared objects: each test executable is then a small
# link of its own tests instead of a static copy of the whole program (a sanitizer build's
# copies took gigabytes), and a changed library relinks only itself. The program that
# tools/run builds stays static, as shipped.
#
# Plug-ins (the option manager, the add-ins) keep private static copies of what they link, as
# shipped: each such library also has a static twin, <name>_static, archived from the same
# objects, and morvane_mcom_server links the twins (morvane_static_twins).
option(MORVANE_SHARED_LIBS "Build the project's libraries as shared objects (the test build)" OFF)
if(MORVANE_SHARED_LIBS)
    # Executables need not relink when a library they load changes.
    set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
    # Archives name their members instead of copying them: the twins cost no disk.
    set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endif()

# morvane_library(<name> [STATIC|SHARED] SOURCES ... [DEPS ...] [PRIVATE_DEPS ...]): without
# a kind, shared in a MORVANE_SHARED_LIBS build (with its static twin) and static otherwise.
function(morvane_library name)
    cmake_parse_arguments(ARG "STATIC;SHARED" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    set(kind STATIC)
    if(ARG_SHARED OR (MORVANE_SHARED_LIBS AND NOT ARG_STATIC))
        set(kind SHARED)
    endif()
    add_library(${name} ${kind} ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${MORVANE_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    morvane_unity(${name})
    if(MORVANE_SHARED_LIBS AND NOT ARG_SHARED AND NOT ARG_STATIC)
        morvane_static_twin(${name})
    endif()
endfunction()

# morvane_static_twin(<library>): <library>_static, a static library of the same objects that
# links the twins of what <library> links (set once the folder has made its targets).
function(morvane_static_twin name)
    get_target_property(type ${name} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        add_library(${name}_static INTERFACE)
    else()
        add_library(${name}_static STATIC $<TARGET_OBJECTS:${name}>)
        target_include_directories(${name}_static PUBLIC ${PROJECT_SOURCE_DIR})
    endif()
    # At the end of the folder, where its imported targets are seen.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _morvane_link_static_twin [[${name}]])")
endfunction()

# morvane_static_twins(<out> <library>...): each library's static twin where it has one.
function(morvane_static_twins out)
    set(result "")
    foreach(library ${ARGN})
        # Libraries linked from another folder come between that folder's markers.
        if(library MATCHES "^::@")
            continue()
        endif()
        if(TARGET ${library}_static)
            list(APPEND result ${library}_static)
        else()
            list(APPEND result ${library})
        endif()
    endforeach()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(_morvane_link_static_twin name)
    get_target_property(type ${name} TYPE)
    get_target_property(interface ${name} INTERFACE_LINK_LIBRARIES)
    if(NOT interface)
        set(interface "")
    endif()
    morvane_static_twins(public ${interface})
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_link_libraries(${name}_static INTERFACE ${public})
        return()
    endif()
    get_target_property(direct ${name} LINK_LIBRARIES)
    if(NOT direct)
        set(direct "")
    endif()
    morvane_static_twins(private ${direct})
    target_link_libraries(${name}_static PUBLIC ${public} PRIVATE ${private})
endfunction()

# morvane_gtest(<name> [QT_MAIN] SOURCES ... [DEPS ...] [ENV VAR=value ...])
# QT_MAIN runs the tests with a QApplication alive. Test discovery runs at
# ctest time so a build never runs test binaries.
function(morvane_gtest name)
    if(NOT MORVANE_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "QT_MAIN" "" "SOURCES;DEPS;ENV" ${ARGN})
    set(main morvane_gtest_main)
    if(ARG_QT_MAIN)
        set(main morvane_gtest_qtmain)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${MORVANE_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${main} GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        MORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        MORVANE_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    morvane_test_build_options(${name})
    # One ctest test per suite, listed when ctest runs (so a build never runs test binaries).
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
    file(GENERATE OUTPUT "${include_file}" CONTENT
"set(_exe [==[$<TARGET_FILE:${name}>]==])
set(_list [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_list.cmake]==])
set(_name [==[${name}]==])
set(_env [==[QT_QPA_PLATFORM=offscreen;${ARG_ENV}]==])
set(_timeout 300)
set(_workdir [==[${CMAKE_CURRENT_BINARY_DIR}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/GTestSuites.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# What every test executable is built with: in the Debug test build its own code is compiled
# unoptimised (the sanitizers' checks on GoogleTest's macros doubled its compile time at -O1,
# and the tests run as fast).
function(morvane_test_build_options name)
    target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-O0>)
    morvane_unity(${name})
endfunction()

# Every library, module and test program compiles its files a few at a time as one unit, which
# parses the common headers and instantiates the common templates once per batch instead of
# once per file (the build's largest saving). So names at namespace scope in a file's anonymous
# namespace must differ from those of the other files of its target; what two files share lives
# in a header of theirs. MORVANE_UNITY=OFF compiles file by file, for the quickest rebuild of one.
option(MORVANE_UNITY "Compile each target's files a few at a time as one unit" ON)
set(MORVANE_UNITY_BATCH 8 CACHE STRING "Files compiled as one unit (0: all of a target)")
function(morvane_unity name)
    if(NOT MORVANE_UNITY)
        return()
    endif()
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${MORVANE_UNITY_BATCH})
    # A batch includes the files, so GCC takes their anonymous namespaces for a header's.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    # A using-directive at file scope would reach the files after it in a batch (the SDK's
    # enumerations share names with the program's): such a file is compiled on its own.
    get_target_property(sources ${name} SOURCES)
    foreach(source ${sources})
        get_filename_component(path "${source}" ABSOLUTE)
        # Generated files (resources, moc) have none and may not exist yet.
        if(path MATCHES "\\.cpp$" AND EXISTS "${path}")
            file(STRINGS "${path}" directives REGEX "^using namespace ")
            if(directives)
                set_source_files_properties("${source}" TARGET_DIRECTORY ${name}
                                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endif()
    endforeach()
endfunction()

# morvane_qttest(<name> SOURCES ... [DEPS ...]): one Qt Test executable is one ctest test.
function(morvane_qttest name)
    if(NOT MORVANE_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    find_package(Qt6 REQUIRED COMPONENTS Test)
    add_executable(${name} ${ARG_SOURCES})
    # A Qt Test class is a QObject with slots: it needs moc.
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_compile_options(${name} PRIVATE ${MORVANE_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} Qt6::Test)
    morvane_test_build_options(${name})
    target_compile_definitions(${name} PRIVATE
        MORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        MORVANE_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# morvane_generated_check(<name> <driver script> [args...]): a table driver of tools/ (see
# tools/modelgen/README.md) registered as two tests: <name>_table_check validates the table and
# <name>_generated_up_to_date fails on any difference between the committed files and what the
# table gives. The args go to both (e.g. --table for a second table of the same driver).
find_package(Python3 COMPONENTS Interpreter)
function(morvane_generated_check name driver)
    if(NOT MORVANE_TESTS OR NOT Python3_Interpreter_FOUND)
        return()
    endif()
    add_test(NAME ${name}_table_check COMMAND Python3::Interpreter ${driver} --check ${ARGN})
    add_test(NAME ${name}_generated_up_to_date COMMAND Python3::Interpreter ${driver} --verify ${ARGN})
    set_tests_properties(${name}_table_check ${name}_generated_up_to_date
                         PROPERTIES ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
endfunction()

# Files the program reads at run time live in data/ and are laid out beside the built program
# (MORVANE_PROGRAM_DIR, the folder of shell/morvane), so a fresh build runs without an install step.
set(MORVANE_PROGRAM_DIR "${PROJECT_BINARY_DIR}/shell" CACHE INTERNAL "folder of the built program")

# morvane_run_part(<target>...): what the program needs at run time beside itself without
# linking it (an add-in library, files laid out beside it). The target `morvane_run` builds
# the program with all its parts and no test: it is what `tools/run` builds.
function(morvane_run_part)
    set_property(GLOBAL APPEND PROPERTY MORVANE_RUN_PARTS ${ARGN})
endfunction()

# morvane_runtime_files(<subfolder of the program folder> <files...>): copied at build time
# (the copy follows every change of a source file).
function(morvane_runtime_files dest)
    foreach(file ${ARGN})
        get_filename_component(name "${file}" NAME)
        set(out "${MORVANE_PROGRAM_DIR}/${dest}/${name}")
        add_custom_command(OUTPUT "${out}" COMMAND ${CMAKE_COMMAND} -E copy_if_different "${file}" "${out}"
                           DEPENDS "${file}" VERBATIM)
        list(APPEND outputs "${out}")
    endforeach()
    string(MAKE_C_IDENTIFIER "runtime_${dest}" target)
    if(TARGET ${target})
        set(target "${target}_${CMAKE_CURRENT_SOURCE_DIR}")
        string(MAKE_C_IDENTIFIER "${target}" target)
    endif()
    add_custom_target(${target} ALL DEPENDS ${outputs})
    set_property(GLOBAL APPEND PROPERTY MORVANE_RUNTIME_TARGETS ${target})
    morvane_run_part(${target})
endfunction()

# morvane_registry_dropin(<name> <template>): the template (a registry text file with @VAR@
# placeholders such as @MORVANE_PROGRAM_DIR@ or a library path) configured into the machine
# hive's drop-in folder beside the program.
function(morvane_registry_dropin name template)
    configure_file("${template}" "${MORVANE_PROGRAM_DIR}/registry/machine.d/${name}.reg" @ONLY)
endfunction()

# morvane_fuzzer(<name> SOURCES ... [DEPS ...]): a libFuzzer target with MORVANE_FUZZ; its seed
# corpus is the folder seeds/<name> beside it. With MORVANE_FUZZ_DRIVERS instead, the same
# sources and libraries with a plain main (platform/fuzz/plain_fuzz_driver.cpp), so that a build
# without libFuzzer finds a target that no longer links.
function(morvane_fuzzer name)
    if(NOT MORVANE_FUZZ_TARGETS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${MORVANE_WARNINGS})
    # Most targets compile a reader's sources again: in batches, as its library does.
    morvane_unity(${name})
    if(MORVANE_FUZZ)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    else()
        # Built to be linked, rarely run: compiled unoptimised, as test code is.
        target_compile_options(${name} PRIVATE -O0)
        target_link_libraries(${name} PRIVATE morvane_plain_fuzz_driver)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

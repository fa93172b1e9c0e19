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
include(GoogleTest)

# morvane_library(<name> [STATIC|SHARED] SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
function(morvane_library name)
    cmake_parse_arguments(ARG "STATIC;SHARED" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    set(kind STATIC)
    if(ARG_SHARED)
        set(kind SHARED)
    endif()
    add_library(${name} ${kind} ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${MORVANE_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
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
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENV}" TIMEOUT 300)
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

# morvane_fuzzer(<name> SOURCES ... [DEPS ...]): a libFuzzer target, built only with
# MORVANE_FUZZ; its seed corpus is the folder seeds/<name> beside it.
function(morvane_fuzzer name)
    if(NOT MORVANE_FUZZ)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${MORVANE_WARNINGS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# Saving and loading a large model file, against libxml2's bare parse of the same file.
if(TARGET morvane_framework)
    pkg_check_modules(BENCH_LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
    morvane_benchmark(object_xml
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/object_xml.cpp ${PROJECT_SOURCE_DIR}/framework/tests/test_item.cpp
        DEPS morvane_framework PkgConfig::BENCH_LIBXML2)
endif()

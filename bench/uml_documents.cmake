# Saving and loading a UML project split into unit files, against libxml2's bare parse
# of the same files.
if(TARGET morvane_umlmodel)
    pkg_check_modules(BENCH_UML_LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
    morvane_benchmark(uml_documents
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/uml_documents.cpp ${CMAKE_CURRENT_LIST_DIR}/uml_bench_project.cpp
        DEPS morvane_umlmodel PkgConfig::BENCH_UML_LIBXML2)
endif()

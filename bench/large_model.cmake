# Loading, saving and the memory of a large UML model, against a streaming pass of libxml2's
# text reader over the same files (the floor).
if(TARGET morvane_umlmodel)
    pkg_check_modules(BENCH_LARGE_LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
    morvane_benchmark(large_model
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/large_model.cpp ${CMAKE_CURRENT_LIST_DIR}/uml_bench_project.cpp
        DEPS morvane_umlmodel PkgConfig::BENCH_LARGE_LIBXML2)
endif()

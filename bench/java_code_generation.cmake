# Java code generation of the benchmark model through the automation server, against the
# program's own save of the same model.
if(TARGET wendrel_core AND TARGET morvane_automation_testing)
    morvane_benchmark(java_code_generation
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/java_code_generation.cpp ${CMAKE_CURRENT_LIST_DIR}/uml_bench_project.cpp
        DEPS wendrel_core morvane_automation_testing morvane_umlmodel)
endif()

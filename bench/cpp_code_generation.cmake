# C++ code generation (the Kestrum add-in's generator) over the UML benchmark project, through
# the automation interfaces as in the program, against writing the same files plainly and the
# document layer saving the same project.
if(TARGET kestrum_core AND TARGET morvane_automation_testing)
    morvane_benchmark(cpp_code_generation
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/cpp_code_generation.cpp ${CMAKE_CURRENT_LIST_DIR}/uml_bench_project.cpp
            ${CMAKE_CURRENT_LIST_DIR}/generation_bench.cpp
        DEPS kestrum_core morvane_automation_testing morvane_umlmodel)
    target_compile_definitions(cpp_code_generation PRIVATE MORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()

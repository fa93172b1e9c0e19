# C# code generation (the Dellaq add-in's generator) over the UML benchmark project, through the
# automation interfaces as in the program, against writing the same files plainly and the
# document layer saving the same project.
if(TARGET dellaq_core AND TARGET morvane_automation_testing)
    morvane_benchmark(csharp_code_generation
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/csharp_code_generation.cpp ${CMAKE_CURRENT_LIST_DIR}/uml_bench_project.cpp
            ${CMAKE_CURRENT_LIST_DIR}/generation_bench.cpp
        DEPS dellaq_core morvane_automation_testing morvane_umlmodel)
    target_compile_definitions(csharp_code_generation PRIVATE MORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()

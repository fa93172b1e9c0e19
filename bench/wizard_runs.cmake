# Each add-in wizard's run (reverse engineering, code generation, XMI import and export, petal
# import) driven offscreen in a fresh process, against its engine alone on the same input.
if(TARGET kestrum_core AND TARGET dellaq_core AND TARGET wendrel_core AND TARGET hulvern_core
   AND TARGET ilvaset_core AND TARGET morvane_automation_testing)
    find_package(Qt6 REQUIRED COMPONENTS Widgets)
    morvane_benchmark(wizard_runs
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/wizard_runs.cpp ${CMAKE_CURRENT_LIST_DIR}/uml_bench_project.cpp
        DEPS kestrum_core dellaq_core wendrel_core hulvern_core ilvaset_core morvane_automation_testing
            morvane_umlmodel Qt6::Widgets)
    target_compile_definitions(wizard_runs PRIVATE MORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()

# Reading Java sources (the JDK's java.base) with the Java reader, and reverse engineering them
# end to end into a model through the automation server.
if(TARGET wendrel_core AND TARGET morvane_automation_testing)
    morvane_benchmark(java_sources SOURCES ${CMAKE_CURRENT_LIST_DIR}/java_sources.cpp
        DEPS wendrel_core morvane_automation_testing)
    target_compile_definitions(java_sources PRIVATE MORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()

# C# reverse engineering (the Dellaq add-in's reader and UML builder) over the library-style
# corpus of its tests, in many copies: the parse alone in MB/s, and the whole run into a model of
# the program without its window in elements per second.
if(TARGET dellaq_reverse AND TARGET morvane_automation_testing)
    morvane_benchmark(csharp_reverse SOURCES ${CMAKE_CURRENT_LIST_DIR}/csharp_reverse.cpp
        DEPS dellaq_reverse morvane_automation_testing)
    target_compile_definitions(csharp_reverse PRIVATE MORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()

# C++ reverse engineering of QtCore's headers into UML (the Kestrum add-in's driver) through the
# automation interfaces as in the program, against the memory the program needs for the same
# model loaded from a file.
if(TARGET kestrum_reverse AND TARGET morvane_automation_testing)
    morvane_benchmark(cpp_reverse_engineering
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/cpp_reverse_engineering.cpp
        DEPS kestrum_reverse morvane_automation_testing)
    target_compile_definitions(cpp_reverse_engineering PRIVATE MORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()

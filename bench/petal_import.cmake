# The Rose import of a large petal file against the program's own load of the same model from
# its project file, both through the automation interfaces the add-in uses.
if(TARGET ilvaset_core AND TARGET morvane_automation_testing)
    morvane_benchmark(petal_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/petal_import.cpp
        DEPS ilvaset_core morvane_automation_testing)
endif()

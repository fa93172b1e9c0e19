# The XMI import of a large model against the program's own load of the same model from its
# project file, both through the automation interfaces the add-in uses.
if(TARGET hulvern_core AND TARGET morvane_automation_testing)
    morvane_benchmark(xmi_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/xmi_import.cpp
        DEPS hulvern_core morvane_automation_testing)
endif()

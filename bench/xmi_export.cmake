# The XMI export of a large model against the program's own save of the same model as its
# project file, both through the automation interfaces the add-in uses.
if(TARGET hulvern_core AND TARGET morvane_automation_testing)
    morvane_benchmark(xmi_export SOURCES ${CMAKE_CURRENT_LIST_DIR}/xmi_export.cpp
        DEPS hulvern_core morvane_automation_testing)
endif()

# The reverse-engineered QtCore model saved, opened, exported to XMI and imported again, against
# the program's own save and opening of it.
if(TARGET kestrum_reverse AND TARGET hulvern_core AND TARGET morvane_automation_testing)
    morvane_benchmark(xmi_qtcore SOURCES ${CMAKE_CURRENT_LIST_DIR}/xmi_qtcore.cpp
        DEPS kestrum_reverse hulvern_core morvane_automation_testing)
    target_compile_definitions(xmi_qtcore PRIVATE MORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()

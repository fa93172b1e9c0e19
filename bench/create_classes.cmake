# Creating named classes one by one through the automation interfaces in the program's process,
# with the browser pane following, against the factory alone.
if(TARGET morvane_automation AND TARGET morvane_panels)
    morvane_benchmark(create_classes SOURCES ${CMAKE_CURRENT_LIST_DIR}/create_classes.cpp
        DEPS morvane_automation morvane_panels morvane_diagram_views)
endif()

# Automatic layout of class diagrams of 100, 500 and 2,000 classes: Graphviz's share of the
# time against writing the graph, reading the answer and moving the views.
if(TARGET morvane_diagram_layout)
    morvane_benchmark(diagram_layout SOURCES ${CMAKE_CURRENT_LIST_DIR}/diagram_layout.cpp
        DEPS morvane_diagram_layout)
endif()

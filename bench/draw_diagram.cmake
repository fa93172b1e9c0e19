# Drawing a class diagram of a thousand classes and one and a half thousand associations on
# the editor's raster device, against arranging it alone.
if(TARGET morvane_diagram_views AND TARGET morvane_qtdevice)
    morvane_benchmark(draw_diagram SOURCES ${CMAKE_CURRENT_LIST_DIR}/draw_diagram.cpp
        DEPS morvane_diagram_views morvane_qtdevice)
endif()

# Opening a large project in the program's main window, offscreen, against the same open with
# no window listening.
if(TARGET morvane_shell)
    morvane_benchmark(open_project
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/open_project.cpp ${CMAKE_CURRENT_LIST_DIR}/uml_bench_project.cpp
        DEPS morvane_shell)
    if(TARGET morvane)
        add_dependencies(open_project morvane)
    endif()
endif()

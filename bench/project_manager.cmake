# Opening and saving a project of unit files through the project manager, against the
# document layer alone.
if(TARGET morvane_appcore)
    morvane_benchmark(project_manager
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/project_manager.cpp ${CMAKE_CURRENT_LIST_DIR}/uml_bench_project.cpp
        DEPS morvane_appcore)
endif()

# Creating, reflecting over and destroying model elements at scale.
if(TARGET morvane_framework)
    morvane_benchmark(framework_elements SOURCES ${CMAKE_CURRENT_LIST_DIR}/framework_elements.cpp
                      DEPS morvane_framework)
endif()

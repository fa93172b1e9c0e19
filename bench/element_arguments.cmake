# What one element argument of an automation call costs at a large project: the program's own
# wrapper against the search by identity.
if(TARGET morvane_automation)
    morvane_benchmark(element_arguments SOURCES ${CMAKE_CURRENT_LIST_DIR}/element_arguments.cpp
                      DEPS morvane_automation)
endif()

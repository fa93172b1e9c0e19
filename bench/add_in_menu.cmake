# Building the entries of an add-in whose menu file lists a great many of them, and taking
# them out again.
if(TARGET morvane_shell)
    morvane_benchmark(add_in_menu SOURCES ${CMAKE_CURRENT_LIST_DIR}/add_in_menu.cpp
                      DEPS morvane_shell morvane_test_support)
endif()

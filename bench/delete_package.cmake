# Deleting a package of thousands of classes, with their features, associations and views, as
# one command, then undoing and redoing it.
if(TARGET morvane_appcore)
    morvane_benchmark(delete_package SOURCES ${CMAKE_CURRENT_LIST_DIR}/delete_package.cpp DEPS morvane_appcore)
endif()

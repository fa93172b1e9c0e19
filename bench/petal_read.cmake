# Reading a generated Rose petal file: parse and read rate in MB/s.
if(TARGET ilvaset_core)
    morvane_benchmark(petal_read SOURCES ${CMAKE_CURRENT_LIST_DIR}/petal_read.cpp DEPS ilvaset_core)
endif()

# One large source file read by the Java, C# and C++ readers of reverse engineering: time, peak
# memory and the longest stretch without a poll (a window that cannot repaint or take Stop).
if(TARGET wendrel_parser AND TARGET dellaq_reverse AND TARGET kestrum_reverse)
    morvane_benchmark(large_source_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/large_source_file.cpp
        DEPS wendrel_parser dellaq_reverse kestrum_reverse)
endif()

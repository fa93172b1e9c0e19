# Reading every header of QtCore, QtGui and QtWidgets (and libstdc++'s) into one C++ code model.
if(TARGET kestrum_reverse)
    morvane_benchmark(cpp_headers SOURCES ${CMAKE_CURRENT_LIST_DIR}/cpp_headers.cpp DEPS kestrum_reverse)
endif()

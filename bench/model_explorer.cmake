# Building the model explorer's tree for a project of thousands of classes with features, and
# the time of one rename and one added class at growing project sizes.
if(TARGET morvane_panels)
    morvane_benchmark(model_explorer SOURCES ${CMAKE_CURRENT_LIST_DIR}/model_explorer.cpp DEPS morvane_panels)
endif()

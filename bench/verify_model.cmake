# Verifying a model of thousands of classes with features, associations, state machines and
# interactions against all the verifier's rules.
if(TARGET morvane_appcore)
    morvane_benchmark(verify_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/verify_model.cpp DEPS morvane_appcore)
endif()

# What running a script in the script host costs against the engine in the program's own
# process: a fresh process's first run, and warm runs.
if(TARGET morvane_script AND TARGET morvane-script-host)
    morvane_benchmark(script_runs SOURCES ${CMAKE_CURRENT_LIST_DIR}/script_runs.cpp DEPS morvane_script)
    target_compile_definitions(script_runs PRIVATE MORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    morvane_script_host_beside(script_runs)
endif()

# Included by ctest (TEST_INCLUDE_FILES) for one GoogleTest executable: one ctest test per test
# suite, named <executable>.<suite> and running the suite's tests in one process. A process per
# test case cost more than the tests themselves; a suite still runs apart from the others, and
# `ctest -R <suite>` picks it as before.
#
# Set by the caller: _exe (the executable), _list (the file the tests are written to), _name
# (the executable's target name), _env (the tests' environment), _timeout, _workdir.
if(NOT EXISTS "${_exe}")
    add_test("${_name}_NOT_BUILT" "${_exe}")
    return()
endif()
if(NOT EXISTS "${_list}" OR "${_exe}" IS_NEWER_THAN "${_list}")
    execute_process(COMMAND "${_exe}" --gtest_list_tests
                    WORKING_DIRECTORY "${_workdir}"
                    OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE result
                    TIMEOUT 60)
    if(NOT result EQUAL 0)
        # A test that fails as the listing did, with its output.
        file(WRITE "${_list}" "add_test([==[${_name}_LISTING_FAILED]==] [==[${_exe}]==] --gtest_list_tests)\n"
             "set_tests_properties([==[${_name}_LISTING_FAILED]==] PROPERTIES WORKING_DIRECTORY [==[${_workdir}]==]"
             " TIMEOUT 60 ENVIRONMENT [==[${_env}]==])\n")
    else()
        set(text "")
        string(REPLACE "\n" ";" lines "${listing}")
        foreach(line IN LISTS lines)
            # Suites stand at the line's start ("Suite." or "Prefix/Suite/0.  # TypeParam = ...").
            if(line MATCHES "^([^ #][^ ]*)\\.")
                set(suite "${CMAKE_MATCH_1}")
                string(APPEND text "add_test([==[${_name}.${suite}]==] \"${_exe}\" [==[--gtest_filter=${suite}.*]==])\n"
                       "set_tests_properties([==[${_name}.${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${_workdir}]==]"
                       " TIMEOUT ${_timeout} ENVIRONMENT [==[${_env}]==])\n")
            endif()
        endforeach()
        file(WRITE "${_list}" "${text}")
    endif()
endif()
include("${_list}")

# Read by ctest before it runs (a test binary's TEST_INCLUDE_FILES): one ctest test per GoogleTest
# suite of the binary, named "binary:Suite", whose cases run together in one process. Starting a
# sanitized Qt process costs about a second, more than most cases take, so CI runs the suites this way
# (QVD_TESTS_BY_SUITE); each case still starts from its own temporary folders and database.
# Set by the include file: QVD_SUITE_BINARY, QVD_SUITE_NAME, QVD_SUITE_LIST (the binary's suites,
# listed again whenever the binary is newer).
if(NOT EXISTS "${QVD_SUITE_BINARY}")
    add_test("${QVD_SUITE_NAME}:NOT_BUILT" "${QVD_SUITE_NAME}_NOT_BUILT")
    return()
endif()
if(NOT EXISTS "${QVD_SUITE_LIST}" OR "${QVD_SUITE_BINARY}" IS_NEWER_THAN "${QVD_SUITE_LIST}")
    execute_process(COMMAND "${QVD_SUITE_BINARY}" --gtest_list_tests
        OUTPUT_VARIABLE listed ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 120)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${QVD_SUITE_BINARY} --gtest_list_tests failed (${status}):\n${errors}")
    endif()
    string(REPLACE ";" "\\;" listed "${listed}")
    string(REPLACE "\n" ";" lines "${listed}")
    set(suites "")
    foreach(line IN LISTS lines)
        # Suite lines start in the first column and end with a dot, before any "# TypeParam" remark.
        if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
            list(APPEND suites "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    string(REPLACE ";" "\n" suites "${suites}")
    file(WRITE "${QVD_SUITE_LIST}" "${suites}\n")
endif()
file(STRINGS "${QVD_SUITE_LIST}" suites)
foreach(suite IN LISTS suites)
    set(name "${QVD_SUITE_NAME}:${suite}")
    add_test("${name}" "${QVD_SUITE_BINARY}" "--gtest_filter=${suite}.*")
    set_tests_properties("${name}" PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()

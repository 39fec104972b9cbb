# add_project_test(NAME LABEL label SOURCES ... [LIBS ...] [ENV VAR=VALUE ...] [WIDGETS]
#                  [TIMEOUT seconds])
# Builds a GoogleTest executable and registers each of its tests with ctest,
# one process per test, labelled with the folder it tests. WIDGETS tests run
# offscreen and are skipped in builds without widgets. Each test fails after
# TIMEOUT seconds (default kProjectTestTimeout), so a hang fails in minutes.
set(kProjectTestTimeout 300)
find_package(GTest REQUIRED)
include(GoogleTest)

function(add_project_test name)
    cmake_parse_arguments(T "WIDGETS" "LABEL;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT ${kProjectTestTimeout})
    endif()
    if(T_WIDGETS AND NOT PLAYER_WIDGETS)
        return()
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    # Fixtures name only the fields a case is about.
    target_compile_options(${name} PRIVATE -Wno-missing-field-initializers)
    set(env "ASD_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
    # tests/support: the test's own folder, the one offscreen application, pixel helpers.
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    if(T_WIDGETS)
        # Private data and configuration folders too, never the user's own: the map
        # window writes its pages and keeps its place there, the player its state. Each
        # test then takes folders of its own (tests/support/offscreen_app.h).
        list(APPEND env QT_QPA_PLATFORM=offscreen
             XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime
             XDG_DATA_HOME=${CMAKE_BINARY_DIR}/xdg-data
             XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/xdg-config
             QTWEBENGINE_DISABLE_SANDBOX=1)
        file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/xdg-runtime)
        file(CHMOD ${CMAKE_BINARY_DIR}/xdg-runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    endif()
    # The test's own variables last: they may replace a default above.
    list(APPEND env ${T_ENV})
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/tmp)
    # Test discovery splits a list-valued ENVIRONMENT property into separate arguments, so
    # only its first variable would arrive; run the tests (and the discovery) under
    # `cmake -E env` instead.
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${env})
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT})
endfunction()

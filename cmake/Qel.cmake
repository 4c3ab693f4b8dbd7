# Shared build helpers for the suite's targets.

# Precompiles the Qt headers that nearly every target includes.
function(qel_precompile target)
    target_precompile_headers(${target} PRIVATE <QtCore/QString> <QtCore/QObject> <QtWidgets/QWidget>
                              <vector> <optional> <memory>)
endfunction()

# Warnings every target is built with.
function(qel_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# A library target of the suite: sources, public links; includes from the repository root.
function(qel_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    qel_warnings(${name})
    qel_precompile(${name})
endfunction()

# A test executable, discovered by CTest, run headless.
function(qel_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE qel_test_support ${ARG_LIBS})
    qel_warnings(${name})
    qel_precompile(${name})
    # where tests find the repository's fixtures and the assembled suite folder
    target_compile_definitions(${name} PRIVATE QEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QEL_SUITE_DIR="${QEL_SUITE_DIR}")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()

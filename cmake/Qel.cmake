# Shared build helpers for the suite's targets.

# The Qt headers that nearly every target includes, precompiled once for the whole build and reused by every
# target (one header of about 160 MB instead of one for each of fifty targets). It is built with Qt Core's
# definitions only, which every target has: the widget headers here do not read QT_WIDGETS_LIB or QT_GUI_LIB,
# and the compiler checks the rest (-Winvalid-pch). The fuzz build instruments its few units and skips it.
if(NOT QEL_FUZZ)
    add_library(qel_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
    target_link_libraries(qel_pch PRIVATE Qt6::Core)
    target_include_directories(qel_pch PRIVATE $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_options(qel_pch PRIVATE -Wall -Wextra -Wno-unused-parameter)
    set_target_properties(qel_pch PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_precompile_headers(qel_pch PRIVATE <QtCore/QString> <QtCore/QObject> <QtWidgets/QWidget>
                              <vector> <optional> <memory>)
endif()

function(qel_precompile target)
    if(NOT QEL_FUZZ)
        target_precompile_headers(${target} REUSE_FROM qel_pch)
    endif()
endfunction()

# Warnings every target is built with.
function(qel_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # a test fixture in one file's anonymous namespace is seen from the unit as if it came from a header
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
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

# A test executable, discovered by CTest, run headless; TIMEOUT gives its tests more than the run's default seconds.
function(qel_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    set(timeout)
    if(ARG_TIMEOUT)
        set(timeout TIMEOUT ${ARG_TIMEOUT})
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE qel_test_support ${ARG_LIBS})
    qel_warnings(${name})
    qel_precompile(${name})
    # where tests find the repository's fixtures and the assembled suite folder
    target_compile_definitions(${name} PRIVATE QEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QEL_SUITE_DIR="${QEL_SUITE_DIR}")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen ${timeout})
endfunction()

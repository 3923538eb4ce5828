# tarvisk_library(<target> DIRS <dir>... [EXCLUDE <regex>] [LIBS <lib>...])
# One library per subsystem layer. Sources are taken from the listed folders
# (not recursively), so adding a file needs no edit here.
function(tarvisk_library target)
    cmake_parse_arguments(ARG "" "EXCLUDE" "DIRS;LIBS;EXTRA_SOURCES" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB dir_sources CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
             ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c
             ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h
             ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.qrc)
        list(APPEND sources ${dir_sources})
    endforeach()
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    list(APPEND sources ${ARG_EXTRA_SOURCES})
    set(has_code FALSE)
    foreach(s IN LISTS sources)
        if(s MATCHES "\\.(cpp|c)$")
            set(has_code TRUE)
        endif()
    endforeach()
    if(NOT has_code)
        # Nothing written yet for this layer: an interface target keeps dependants linking.
        add_library(${target} INTERFACE)
        foreach(dir IN LISTS ARG_DIRS)
            if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
                target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
            endif()
        endforeach()
        target_link_libraries(${target} INTERFACE ${ARG_LIBS})
        return()
    endif()
    add_library(${target} SHARED ${sources})
    # Headers are included by their plain names ("dbfactory.h"): every folder of a layer is on the path.
    foreach(dir IN LISTS ARG_DIRS)
        target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    endforeach()
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
endfunction()

# tarvisk_add_tests(LIBS <lib>... [DATA <file>...])
# Every tst_<name>.cpp of the calling folder becomes one QtTest executable and one ctest test.
function(tarvisk_add_tests)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    get_filename_component(role ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    foreach(src IN LISTS test_sources)
        get_filename_component(name ${src} NAME_WE)
        set(target ${role}_${name})
        add_executable(${target} ${src})
        target_link_libraries(${target} PRIVATE tarvisk_testsupport ${ARG_LIBS} Qt5::Test)
        add_test(NAME ${role}/${name} COMMAND ${target})
        set_tests_properties(${role}/${name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;LANG=C.UTF-8;LC_ALL=C.UTF-8;TZ=UTC;TARVISK_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1"
            TIMEOUT 300)
    endforeach()
endfunction()

# tarvisk_add_bench(<name> SOURCES <file>... LIBS <lib>...)
function(tarvisk_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(bench_${name} ${ARG_SOURCES})
    target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
    target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS})
endfunction()

# Qt headers nearly every source of a kind includes, compiled once per build (TARVISK_PRECOMPILE_HEADERS).
# Not QtWidgets for the libraries: loading its share of the file costs the data code more than it
# saves the widgets. The tests' header has it: most tests drive widgets, and the others lose
# nothing measurable by loading it.
# Only angle-bracket headers: the generated header then reads the same in every clone (ccache hits).
set(TARVISK_LIBRARY_PCH_HEADERS <QtCore> <QtGui>)
set(TARVISK_TEST_PCH_HEADERS <QtCore> <QtGui> <QtWidgets> <QtTest>)
# The tests built into their folder's executable: the same, and the header that makes the QtTest
# main macros register the test (tarvisk_add_tests).
set(TARVISK_TESTMAIN_PCH_HEADERS ${TARVISK_TEST_PCH_HEADERS} <testregistry.h>)

# tarvisk_claim_sources(<owner> <file>...)
# Records that the files under src/ are built into <owner>. A file claimed twice stops the
# configuration; tarvisk_check_sources() then finds the files nobody claimed.
function(tarvisk_claim_sources owner)
    foreach(file IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE path)
        cmake_path(IS_PREFIX TARVISK_SOURCE_ROOT "${path}" under_src)
        if(NOT under_src)
            continue()
        endif()
        get_property(previous GLOBAL PROPERTY "TARVISK_OWNER_OF:${path}")
        if(previous AND NOT previous STREQUAL owner)
            message(FATAL_ERROR "${path} is claimed by both ${previous} and ${owner}: a source belongs to one library")
        endif()
        set_property(GLOBAL PROPERTY "TARVISK_OWNER_OF:${path}" ${owner})
    endforeach()
endfunction()

# tarvisk_check_sources()
# Every source and header under src/ must belong to exactly one library or executable: a file in
# a folder that no library lists would otherwise never be compiled, and a broken one build green.
# The glob is checked again at every build, so a new file or folder re-runs this check.
function(tarvisk_check_sources)
    file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS
         ${TARVISK_SOURCE_ROOT}/*.cpp ${TARVISK_SOURCE_ROOT}/*.cc ${TARVISK_SOURCE_ROOT}/*.c
         ${TARVISK_SOURCE_ROOT}/*.h ${TARVISK_SOURCE_ROOT}/*.hpp ${TARVISK_SOURCE_ROOT}/*.qrc)
    set(orphans)
    foreach(path IN LISTS all_sources)
        cmake_path(NORMAL_PATH path)
        get_property(owner GLOBAL PROPERTY "TARVISK_OWNER_OF:${path}")
        if(NOT owner)
            file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
            list(APPEND orphans ${relative})
        endif()
    endforeach()
    if(orphans)
        list(JOIN orphans "\n  " text)
        message(FATAL_ERROR "These files belong to no library; add their folder to the DIRS of a "
                            "tarvisk_library call (src/<folder>/CMakeLists.txt, listed in src/CMakeLists.txt):\n  ${text}")
    endif()
endfunction()

# tarvisk_library(<target> [DIRS <dir>...] [EXCLUDE <regex>] [LIBS <lib>...] [EXTRA_SOURCES <file>...])
# One library per subsystem layer. Sources are taken from the listed folders (default: the calling
# folder), not from their sub-folders: a sub-folder is listed of its own, so that every folder
# says where it belongs. Adding a file needs no edit here. Every library made here is recorded in
# the global property TARVISK_LIBRARIES (the registry test links them all).
function(tarvisk_library target)
    cmake_parse_arguments(ARG "" "EXCLUDE" "DIRS;LIBS;EXTRA_SOURCES" ${ARGN})
    if(NOT ARG_DIRS)
        set(ARG_DIRS .)
    endif()
    set(sources)
    set(folders)
    foreach(dir IN LISTS ARG_DIRS)
        cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE folder)
        string(REGEX REPLACE "/$" "" folder "${folder}")
        list(APPEND folders ${folder})
        file(GLOB dir_sources CONFIGURE_DEPENDS
             ${folder}/*.cpp ${folder}/*.cc ${folder}/*.c ${folder}/*.h ${folder}/*.hpp ${folder}/*.qrc)
        list(APPEND sources ${dir_sources})
    endforeach()
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    list(APPEND sources ${ARG_EXTRA_SOURCES})
    tarvisk_claim_sources(${target} ${sources})
    set_property(GLOBAL APPEND PROPERTY TARVISK_LIBRARIES ${target})
    set(has_code FALSE)
    foreach(s IN LISTS sources)
        if(s MATCHES "\\.(cpp|cc|c)$")
            set(has_code TRUE)
        endif()
    endforeach()
    if(NOT has_code)
        # Nothing written yet for this layer: an interface target keeps dependants linking.
        add_library(${target} INTERFACE ${sources})
        foreach(folder IN LISTS folders)
            if(IS_DIRECTORY ${folder})
                target_include_directories(${target} INTERFACE ${folder})
            endif()
        endforeach()
        target_link_libraries(${target} INTERFACE ${ARG_LIBS})
        return()
    endif()
    add_library(${target} SHARED ${sources})
    # No <target>_EXPORTS definition (nothing uses it): the compiler refuses a precompiled header
    # made under a definition the reusing source lacks.
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
    # Headers are included by their plain names ("dbfactory.h"): every folder of a layer is on the path.
    foreach(folder IN LISTS folders)
        target_include_directories(${target} PUBLIC ${folder})
    endforeach()
    # The forms uic makes of the layer's .ui files are included by plain name too, by the layer's
    # public headers and by the tests that drive a form.
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/include)
    # Ninja is not told that uic writes a form's header, so a source including it, or including
    # a header of the layer that does, would be compiled against the old form until the next
    # build: such a source depends on the .ui file itself.
    foreach(folder IN LISTS folders)
        file(GLOB folder_forms ${folder}/*.ui)
        foreach(form IN LISTS folder_forms)
            get_filename_component(stem ${form} NAME_WE)
            set(pattern "ui_${stem}\\.h")
            foreach(source IN LISTS sources)
                if(source MATCHES "\\.h$" AND EXISTS ${source})
                    file(STRINGS ${source} includes REGEX "#include [\"<]ui_${stem}\\.h[\">]")
                    if(includes)
                        get_filename_component(header ${source} NAME)
                        string(REPLACE "." "\\." header "${header}")
                        string(APPEND pattern "|${header}")
                    endif()
                endif()
            endforeach()
            foreach(source IN LISTS sources)
                if(source MATCHES "\\.cpp$" AND EXISTS ${source})
                    file(STRINGS ${source} includes REGEX "#include [\"<](${pattern})[\">]")
                    if(includes)
                        # Compiled alone: a unity batch drops the dependency.
                        set_property(SOURCE ${source} APPEND PROPERTY OBJECT_DEPENDS ${form})
                        set_property(SOURCE ${source} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
                    endif()
                endif()
            endforeach()
        endforeach()
    endforeach()
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
    if(TARVISK_UNITY_BUILD)
        # A handful of sources per compiler run: the Qt headers are parsed once per batch.
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
    tarvisk_precompile_headers(${target} LIBRARY)
endfunction()

# tarvisk_precompile_headers(<target> LIBRARY|TEST)
# The first target of a kind compiles the kind's headers, the others reuse its file. The compiler
# uses the file only where every definition it was made under is defined alike, so the first target
# is the one with the fewest (the utilities; the test support) and no target-wide definition of its own.
function(tarvisk_precompile_headers target kind)
    if(NOT TARVISK_PRECOMPILE_HEADERS)
        return()
    endif()
    # clang refuses a precompiled header once a header it read has another time stamp, which ninja
    # does not see when the stamp is older (an upgraded package's): a header whose content is
    # unchanged passes; a changed one still stops the compile, and scripts/build-clang-tree.sh
    # makes the refused precompiled header again. GCC has no such check, nor the option.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fpch-validate-input-files-content>)
    endif()
    get_property(owner GLOBAL PROPERTY TARVISK_${kind}_PCH_OWNER)
    if(owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
        set_property(GLOBAL PROPERTY TARVISK_${kind}_PCH_OWNER ${target})
        set(headers)
        foreach(header IN LISTS TARVISK_${kind}_PCH_HEADERS)
            list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
        endforeach()
        target_precompile_headers(${target} PRIVATE ${headers})
    endif()
endfunction()

# tarvisk_test_code(<target>)
# Code whose own speed nobody measures in the sanitized Debug build (the tests, the benchmarks,
# which only have to build there, and the build's tools) is compiled without optimisation and
# with line tables only, enough for the sanitizers' reports: it is most of the build, and little
# of the run time, which the libraries' code takes. Under the sanitizers it keeps
# AddressSanitizer and leaves UndefinedBehaviorSanitizer to the program's own code: its checks
# made a third of the tests' compile time. Every target that shares the tests' precompiled
# header calls it, since the header is only used under the flags it was made with.
function(tarvisk_test_code target)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O0 -g1>)
    if(TARVISK_SANITIZE)
        target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
    endif()
endfunction()

# tarvisk_test_executable(<target> [TEST|TESTMAIN])
# A test or benchmark executable: the tests' flags and precompiled header (TESTMAIN: the one of
# the test folders' executables). Automoc's file is empty when the source includes its own .moc:
# loading the large header for it would cost more than the rest of the compile.
function(tarvisk_test_executable target)
    set(kind TEST)
    if(ARGN)
        set(kind ${ARGN})
    endif()
    target_link_libraries(${target} PRIVATE tarvisk_testsupport Qt5::Test)
    # A test drives the forms of the libraries it links, compiled there; it has none of its own.
    set_target_properties(${target} PROPERTIES AUTOUIC OFF)
    tarvisk_test_code(${target})
    tarvisk_precompile_headers(${target} ${kind})
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# tarvisk_add_tests(LIBS <lib>... [SEPARATE <tst_name>...] [ALONE <tst_name>...])
# One ctest entry "<folder>/tst_x" per tst_*.cpp of the folder; the SEPARATE ones get no entry of
# their own here: tarvisk_add_test_entry (tests/CMakeLists.txt) runs their functions in entries of
# their own. The tests are built into one executable per folder, <folder>_tests, which runs the
# test named by its first argument in a process of its own (tests/support/testmain.cpp): one
# link and one moc bookkeeping per folder instead of per test. <folder>_tst_x is then a stand-in
# that is never built: what the folder's CMakeLists.txt sets on it (libraries, link options,
# definitions, include folders, sources, dependencies) goes to the folder's executable once the folder is read,
# the definitions and include folders to that test's sources only. A test with its own main()
# (no QTEST_*MAIN) stays an executable of its own, <folder>_tst_x, as every test is with
# TARVISK_TEST_FOLDER_EXECUTABLES=OFF, and so does an ALONE one: a test whose registrations or
# external names (a Q_OBJECT class, a registered record class) would meet another test's of the
# folder in one executable. Each test source is compiled on its own, never in a unity batch: its
# file-level helpers, macros and using-directives reach no other test.
set(TARVISK_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;LANG=C.UTF-8;LC_ALL=C.UTF-8;TZ=UTC;TARVISK_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1")
set(TARVISK_TEST_STAND_IN_SOURCE ${CMAKE_BINARY_DIR}/tests/standin.cpp)
function(tarvisk_add_tests)
    cmake_parse_arguments(ARG "" "" "LIBS;SEPARATE;ALONE" ${ARGN})
    file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    get_filename_component(role ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(folder_target ${role}_tests)
    foreach(src IN LISTS test_sources)
        get_filename_component(name ${src} NAME_WE)
        set(target ${role}_${name})
        file(STRINGS ${src} registers REGEX "^[ \t]*QTEST_(GUILESS_|APPLESS_)?MAIN[ \t]*\\(")
        if(registers AND TARVISK_TEST_FOLDER_EXECUTABLES AND NOT name IN_LIST ARG_ALONE)
            if(NOT TARGET ${folder_target})
                add_executable(${folder_target})
                target_link_libraries(${folder_target} PRIVATE tarvisk_testmain ${ARG_LIBS})
                tarvisk_test_executable(${folder_target} TESTMAIN)
                if(TARGET tarvisk_datas)
                    add_dependencies(${folder_target} tarvisk_datas)
                endif()
                cmake_language(DEFER CALL tarvisk_finish_test_folder)
            endif()
            target_sources(${folder_target} PRIVATE ${src})
            # The folder executables' precompiled header has it (a header forced in beside it
            # would come first and turn the precompiled one off).
            if(NOT TARVISK_PRECOMPILE_HEADERS)
                set_property(SOURCE ${src} APPEND PROPERTY COMPILE_OPTIONS -include testregistry.h)
            endif()
            if(NOT EXISTS ${TARVISK_TEST_STAND_IN_SOURCE})
                file(WRITE ${TARVISK_TEST_STAND_IN_SOURCE} "// What is set on a test folder's stand-in targets goes to its executable.\n")
            endif()
            add_library(${target} STATIC EXCLUDE_FROM_ALL ${TARVISK_TEST_STAND_IN_SOURCE})
            set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
            set_property(DIRECTORY APPEND PROPERTY TARVISK_FOLDER_TESTS ${name})
            set_property(GLOBAL PROPERTY TARVISK_TEST_COMMAND:${role}/${name} ${folder_target} ${name})
        else()
            add_executable(${target} ${src})
            target_link_libraries(${target} PRIVATE ${ARG_LIBS})
            tarvisk_test_executable(${target})
            # The program's data folder (templates, translation catalogues) is in place before a
            # test that reads it runs, however the test was built.
            if(TARGET tarvisk_datas)
                add_dependencies(${target} tarvisk_datas)
            endif()
            set_property(GLOBAL PROPERTY TARVISK_TEST_COMMAND:${role}/${name} ${target})
        endif()
        if(name IN_LIST ARG_SEPARATE)
            continue()
        endif()
        tarvisk_test_command(${role}/${name} command)
        add_test(NAME ${role}/${name} COMMAND ${command})
        set_tests_properties(${role}/${name} PROPERTIES ENVIRONMENT "${TARVISK_TEST_ENVIRONMENT}" TIMEOUT 300)
    endforeach()
endfunction()

# tarvisk_test_command(<folder>/<tst_name> <variable>)
# The command that runs the test, for add_test: "$<TARGET_FILE:<folder>_tests>;tst_name", or the
# test's own executable.
function(tarvisk_test_command test variable)
    get_property(command GLOBAL PROPERTY TARVISK_TEST_COMMAND:${test})
    if(NOT command)
        message(FATAL_ERROR "${test} is not a test of tarvisk_add_tests")
    endif()
    list(POP_FRONT command executable)
    set(${variable} $<TARGET_FILE:${executable}> ${command} PARENT_SCOPE)
endfunction()

# Called once the folder is read: what was set on each stand-in target goes to the folder's
# executable, the definitions and options to that test's own sources only (two tests may define
# one name differently).
function(tarvisk_finish_test_folder)
    get_filename_component(role ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(folder_target ${role}_tests)
    get_property(names DIRECTORY PROPERTY TARVISK_FOLDER_TESTS)
    get_property(folder_includes DIRECTORY PROPERTY INCLUDE_DIRECTORIES)
    get_property(folder_options DIRECTORY PROPERTY COMPILE_OPTIONS)
    get_property(folder_definitions DIRECTORY PROPERTY COMPILE_DEFINITIONS)
    foreach(name IN LISTS names)
        set(stand_in ${role}_${name})
        set(sources ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
        get_target_property(extra_sources ${stand_in} SOURCES)
        list(REMOVE_ITEM extra_sources ${TARVISK_TEST_STAND_IN_SOURCE})
        foreach(extra IN LISTS extra_sources)
            cmake_path(ABSOLUTE_PATH extra BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
            target_sources(${folder_target} PRIVATE ${extra})
            list(APPEND sources ${extra})
        endforeach()
        get_target_property(libraries ${stand_in} LINK_LIBRARIES)
        if(libraries)
            target_link_libraries(${folder_target} PRIVATE ${libraries})
        endif()
        get_target_property(link_options ${stand_in} LINK_OPTIONS)
        if(link_options)
            target_link_options(${folder_target} PRIVATE ${link_options})
        endif()
        get_target_property(dependencies ${stand_in} MANUALLY_ADDED_DEPENDENCIES)
        if(dependencies)
            add_dependencies(${folder_target} ${dependencies})
        endif()
        foreach(kind IN ITEMS INCLUDE_DIRECTORIES COMPILE_OPTIONS COMPILE_DEFINITIONS)
            get_target_property(values ${stand_in} ${kind})
            if(NOT values)
                continue()
            endif()
            if(kind STREQUAL "INCLUDE_DIRECTORIES")
                # For the whole executable: automoc's file includes the headers of every test.
                list(REMOVE_ITEM values ${folder_includes})
                if(values)
                    target_include_directories(${folder_target} PRIVATE ${values})
                endif()
                continue()
            elseif(kind STREQUAL "COMPILE_OPTIONS")
                list(REMOVE_ITEM values ${folder_options})
            else()
                list(REMOVE_ITEM values ${folder_definitions})
            endif()
            if(values)
                set_property(SOURCE ${sources} APPEND PROPERTY ${kind} ${values})
            endif()
        endforeach()
    endforeach()
endfunction()

# tarvisk_add_bench(<name> SOURCES <file>... LIBS <lib>...)
# tarvisk_check_benches() checks, once every benchmark is configured, that each library they link
# is a target of the configuration.
function(tarvisk_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    set_property(GLOBAL APPEND PROPERTY TARVISK_BENCHES bench_${name})
    add_executable(bench_${name} ${ARG_SOURCES})
    target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
    target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS})
    tarvisk_test_executable(bench_${name})
endfunction()

# A plain name that is not a target would be taken for a system library and fail only at compile
# time (its headers missing), in a build that does not configure it: one without the tests. CMake
# itself refuses an unknown "::" name, which may be imported in the bench's own folder only.
function(tarvisk_check_benches)
    get_property(benches GLOBAL PROPERTY TARVISK_BENCHES)
    foreach(bench IN LISTS benches)
        get_target_property(libs ${bench} LINK_LIBRARIES)
        foreach(lib IN LISTS libs)
            if(NOT lib MATCHES "^(-|/|\\$<)|::" AND NOT TARGET ${lib})
                message(FATAL_ERROR "${bench} links ${lib}, which a build with the benchmarks does not configure")
            endif()
        endforeach()
    endforeach()
endfunction()

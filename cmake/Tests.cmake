find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

set(engine_support_files "/(EngineTest|LogCapture|Paths)\\.cpp")
dunewild_library(engine_test_support FOLDER tests/support ONLY ${engine_support_files} PRECOMPILED tests
                 LINK engine schema GTest::gtest GTest::gmock)
dunewild_library(test_support FOLDER tests/support EXCEPT ${engine_support_files} PRECOMPILED tests
                 LINK engine_test_support driver)
target_link_libraries(precompiled_tests PRIVATE GTest::gtest)
# Optimising the tests' own code would triple their build time and save nothing.
set(unoptimised $<$<CONFIG:Release>:-O0>)
foreach(target precompiled_tests engine_test_support test_support)
    target_compile_options(${target} PRIVATE ${unoptimised})
endforeach()
set(test_paths DUNEWILD_SOURCE_DIR="${CMAKE_SOURCE_DIR}" DUNEWILD_BUILD_DIR="${CMAKE_BINARY_DIR}")
set_source_files_properties(tests/support/Paths.cpp PROPERTIES COMPILE_DEFINITIONS "${test_paths}"
                            SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)

# One program for each folder of tests/. CTest runs every test in a process of its own, so singletons start afresh.
file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} tests/*Test.cpp)
list(TRANSFORM test_sources REPLACE "^tests/([^/]+)/.*" "\\1" OUTPUT_VARIABLE test_folders)
list(REMOVE_DUPLICATES test_folders)
list(REMOVE_ITEM test_folders jni support)
foreach(folder ${test_folders})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS tests/${folder}/*.cpp)
    set(needs test_support)
    if(folder STREQUAL engine)
        set(needs engine_test_support)
    endif()
    dunewild_program(test_${folder} ${sources} LINK ${needs} GTest::gtest_main)
    dunewild_precompile(test_${folder} tests)
    target_compile_options(test_${folder} PRIVATE ${unoptimised})
    set_target_properties(test_${folder} PROPERTIES RUNTIME_OUTPUT_DIRECTORY tests)
    gtest_discover_tests(test_${folder} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS ${folder} TIMEOUT 600)
endforeach()

file(GLOB journeys CONFIGURE_DEPENDS tests/journeys/*.drive)
foreach(script ${journeys})
    cmake_path(GET script STEM name)
    add_test(NAME Journey.${name} COMMAND dunewild-drive ${script} --seed 1)
    set_tests_properties(Journey.${name} PROPERTIES LABELS journeys TIMEOUT 900)
endforeach()

file(GLOB_RECURSE bench_sources CONFIGURE_DEPENDS bench/*.cpp)
dunewild_program(dunewild-bench ${bench_sources} LINK test_support benchmark::benchmark)
dunewild_precompile(dunewild-bench game)
add_test(NAME Benchmarks.RunOnce COMMAND dunewild-bench --benchmark_min_time=0.001)

# The project as a whole, seen from outside.
function(dunewild_project_test name script)
    add_test(NAME Project.${name} COMMAND ${DUNEWILD_PYTHON} -B ${CMAKE_SOURCE_DIR}/tests/project/${script} ${ARGN})
    set_tests_properties(Project.${name} PROPERTIES LABELS project TIMEOUT 1800)
endfunction()
dunewild_project_test(IncludeDirection include_direction.py)
dunewild_project_test(AssetBuild asset_build.py ${DUNEWILD_GENERATED}/python)
# Preloaded by the project tests into a game whose disk is to fail. The sanitizers stay out of it: it comes before
# their runtime, and passes its calls on to their interceptors.
add_library(failing-disk MODULE tests/project/FailingDisk.cpp)
target_compile_options(failing-disk PRIVATE ${DUNEWILD_WARNINGS} -fno-sanitize=all)
target_link_options(failing-disk PRIVATE -fno-sanitize=all)
set_target_properties(failing-disk PROPERTIES PREFIX "" UNITY_BUILD OFF)
foreach(group Autopilot Career CommandLine NothingLost Online RealWindow Screens ServerKills Surroundings)
    dunewild_project_test(${group} programs.py ${CMAKE_BINARY_DIR} ${group})
endforeach()

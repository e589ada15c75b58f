# The fuzz targets, tests/fuzz/*Fuzz.cpp. Under the fuzz preset each is a libFuzzer program; in every other build it is
# linked with a main that replays its corpus, tests/fuzz/corpus/<name>/, and CTest runs that.

dunewild_library(fuzz_harness FOLDER tests/fuzz ONLY "/FuzzHarness\\.cpp$" PRECOMPILED tests LINK test_support)
target_compile_options(fuzz_harness PRIVATE ${unoptimised})
string(FIND "${DUNEWILD_SANITIZERS}" fuzzer fuzzer_at)

file(GLOB fuzz_sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} tests/fuzz/*Fuzz.cpp)
foreach(source ${fuzz_sources})
    cmake_path(GET source STEM stem)
    string(REGEX REPLACE "Fuzz$" "" name ${stem})
    string(TOLOWER ${name} name)
    if(fuzzer_at GREATER_EQUAL 0)
        dunewild_program(fuzz_${name} ${source} LINK fuzz_harness)
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    else()
        dunewild_program(fuzz_${name} ${source} tests/fuzz/ReplayMain.cpp LINK fuzz_harness)
        add_test(NAME Fuzz.${name} COMMAND fuzz_${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
        set_tests_properties(Fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 600)
    endif()
    # They read the built assets, and tools/fuzz.sh builds the target alone.
    add_dependencies(fuzz_${name} assets)
    dunewild_precompile(fuzz_${name} tests)
    target_compile_options(fuzz_${name} PRIVATE ${unoptimised})
    set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY fuzz OUTPUT_NAME ${name})
endforeach()

dunewild_program(fuzz_seeds tests/fuzz/MakeSeeds.cpp LINK fuzz_harness)
dunewild_precompile(fuzz_seeds tests)
target_compile_options(fuzz_seeds PRIVATE ${unoptimised})
set_target_properties(fuzz_seeds PROPERTIES RUNTIME_OUTPUT_DIRECTORY fuzz OUTPUT_NAME make-seeds)

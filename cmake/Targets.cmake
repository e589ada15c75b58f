# How our libraries and programs are declared. Sources are found by folder, so adding a file needs no edit here.

set(DUNEWILD_GENERATED ${CMAKE_BINARY_DIR}/generated)
# Every library and program of ours, without the assets: what a build that only checks the code compiles.
add_custom_target(code)

set(standard_headers <algorithm> <array> <chrono> <cmath> <filesystem> <functional> <map> <memory> <mutex> <optional>
    <random> <span> <string> <unordered_map> <vector>)
set(precompiled_engine ${standard_headers} <glm/glm.hpp>)
set(precompiled_game ${precompiled_engine} <box2d/box2d.h> <nlohmann/json.hpp> <google/protobuf/message.h>
    <google/protobuf/generated_message_reflection.h> <google/protobuf/extension_set.h>)
set(precompiled_tests ${precompiled_game} <gtest/gtest.h>)

# The first target that asks for a set of precompiled headers makes it; the later ones share it.
function(dunewild_precompile target set)
    get_property(owner GLOBAL PROPERTY precompiled_${set}_owner)
    if(NOT owner)
        set(owner precompiled_${set})
        file(CONFIGURE OUTPUT ${DUNEWILD_GENERATED}/${owner}.cpp CONTENT "")
        add_library(${owner} STATIC ${DUNEWILD_GENERATED}/${owner}.cpp)
        target_link_libraries(${owner} PRIVATE engine_dependencies)
        target_compile_options(${owner} PRIVATE ${DUNEWILD_WARNINGS})
        target_precompile_headers(${owner} PRIVATE ${precompiled_${set}})
        set_property(GLOBAL PROPERTY precompiled_${set}_owner ${owner})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# With CMAKE_UNITY_BUILD, as in the presets that build everything, files are compiled in groups.
function(dunewild_group_sources target)
    get_target_property(sources ${target} SOURCES)
    execute_process(COMMAND ${DUNEWILD_PYTHON} cmake/unity_groups.py ${sources} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                    OUTPUT_VARIABLE groups COMMAND_ERROR_IS_FATAL ANY)
    foreach(source group IN ZIP_LISTS sources groups)
        set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${target}${group})
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
    # An edit can make a file clash with its group.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources})
endfunction()

function(dunewild_own_code target)
    if(CMAKE_UNITY_BUILD)
        dunewild_group_sources(${target})
    endif()
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/Classes ${CMAKE_SOURCE_DIR})
    target_include_directories(${target} SYSTEM PUBLIC ${DUNEWILD_GENERATED})
    target_compile_options(${target} PRIVATE ${DUNEWILD_WARNINGS})
endfunction()

# dunewild_library(name FOLDER dir [ONLY regex] [EXCEPT regex] [PRECOMPILED set] [LINK targets...])
function(dunewild_library name)
    cmake_parse_arguments(arg "" "FOLDER;ONLY;EXCEPT;PRECOMPILED" "LINK" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${arg_FOLDER}/*.cpp)
    if(arg_ONLY)
        list(FILTER sources INCLUDE REGEX ${arg_ONLY})
    endif()
    if(arg_EXCEPT)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCEPT})
    endif()
    add_library(${name} STATIC ${sources})
    add_dependencies(code ${name})
    target_link_libraries(${name} PUBLIC ${arg_LINK})
    dunewild_own_code(${name})
    # Libraries need not wait for one another to be compiled, only for generated headers.
    set_target_properties(${name} PROPERTIES OPTIMIZE_DEPENDENCIES ON)
    if(arg_PRECOMPILED)
        dunewild_precompile(${name} ${arg_PRECOMPILED})
    endif()
endfunction()

# dunewild_links_alone(library): the library, whole, makes a shared object that may leave nothing undefined, so that a
# call to a library that it does not link fails the build. Sanitizers leave their runtime to the programs, so their
# builds leave this out.
function(dunewild_links_alone library)
    if(DUNEWILD_SANITIZERS)
        return()
    endif()
    file(CONFIGURE OUTPUT ${DUNEWILD_GENERATED}/${library}_alone.cpp CONTENT "")
    add_library(${library}_alone SHARED ${DUNEWILD_GENERATED}/${library}_alone.cpp)
    target_link_libraries(${library}_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
    target_link_options(${library}_alone PRIVATE LINKER:--no-undefined)
    add_dependencies(code ${library}_alone)
endfunction()

# dunewild_program(name sources... LINK targets...)
function(dunewild_program name)
    cmake_parse_arguments(arg "" "" "LINK" ${ARGN})
    add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
    add_dependencies(code ${name})
    # As a library would be, or it could not share their precompiled headers.
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${name} PRIVATE -fPIC)
    target_link_libraries(${name} PRIVATE ${arg_LINK})
    dunewild_own_code(${name})
    if(DUNEWILD_SANITIZERS MATCHES address)
        set(keep_loaded ${CMAKE_SOURCE_DIR}/tools/sanitizer/KeepLibrariesLoaded.cpp)
        set_source_files_properties(${keep_loaded} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
        target_sources(${name} PRIVATE ${keep_loaded})
        target_link_options(${name} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
    endif()
endfunction()

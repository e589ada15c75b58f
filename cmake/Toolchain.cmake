set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
# Debian's modules are only seen by Debian's own Python.
set(DUNEWILD_PYTHON /usr/bin/python3)

# Courses and prices are computed in float and must come out the same everywhere: no fused multiply-add.
add_compile_options(-ffp-contract=off -fno-semantic-interposition)
add_link_options(-fuse-ld=lld)
set(DUNEWILD_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    # g++ 12 raises these inside the standard library's own string and vector code when optimising.
    list(APPEND DUNEWILD_WARNINGS -Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-array-bounds)
    if(CMAKE_UNITY_BUILD) # it then takes each source file for a header
        list(APPEND DUNEWILD_WARNINGS -Wno-subobject-linkage)
    endif()
endif()

set(DUNEWILD_SANITIZERS "" CACHE STRING "What -fsanitize= is given, if anything")
if(DUNEWILD_SANITIZERS)
    add_compile_options(-fsanitize=${DUNEWILD_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${DUNEWILD_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

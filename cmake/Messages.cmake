# dunewild_messages(target folder): compiles the folder's .proto files into the target. The headers are included by
# the folder's path below Classes/, and the Python classes for the asset build land in generated/python.
function(dunewild_messages target folder)
    file(GLOB schemas CONFIGURE_DEPENDS ${folder}/*.proto)
    string(REPLACE "Classes/" "${DUNEWILD_GENERATED}/" out ${folder})
    set(python ${DUNEWILD_GENERATED}/python)
    file(MAKE_DIRECTORY ${out} ${python})
    foreach(schema ${schemas})
        cmake_path(GET schema STEM stem)
        list(APPEND sources ${out}/${stem}.pb.cc)
        list(APPEND others ${out}/${stem}.pb.h ${python}/${stem}_pb2.py)
    endforeach()
    add_custom_command(OUTPUT ${sources} ${others} DEPENDS ${schemas} COMMENT "Generating the messages of ${folder}"
        COMMAND protobuf::protoc -I ${CMAKE_SOURCE_DIR}/${folder} --cpp_out=${out} --python_out=${python} ${schemas})
    add_custom_target(${target}_messages DEPENDS ${sources})
    add_dependencies(${target} ${target}_messages)
    target_sources(${target} PRIVATE ${sources})
    set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS -w SKIP_PRECOMPILE_HEADERS ON)
endfunction()
